#include "launch/SwitchBaseCameraTargets.hpp"

#include "launch/CameraLerp.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "state/DataController.hpp"

SwitchBaseCameraTargets* SwitchBaseCameraTargets::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<SwitchBaseCameraTargets>() : nullptr;
}

void SwitchBaseCameraTargets::update(float /*dt*/) {
    if (UIController_Upgrade::Instance && UIController_Upgrade::Instance->isPreviewingOtherBase) {
        // The preview owns the camera. Forget our last choice so that the owned
        // base's viewpoint is asked for again as soon as the preview ends.
        lastCamera = nullptr;
        return;
    }
    const std::vector<GameObject*>& viewpoints = isInUpgradeScreen ? upgradeCameras : homeCameras;
    const long long index = static_cast<long long>(DataController::baseID.get()) - 1;
    if (index < 0 || index >= static_cast<long long>(viewpoints.size())) return;  // no viewpoint for this base
    GameObject* wanted = viewpoints[static_cast<size_t>(index)];
    if (wanted == nullptr || wanted == lastCamera) return;
    CameraLerp* lerp = cameraLerp ? cameraLerp : CameraLerp::getInstance();
    if (lerp) lerp->updateCameraTarget(wanted);
    lastCamera = wanted;
}
