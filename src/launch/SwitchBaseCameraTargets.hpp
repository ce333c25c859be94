#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

class CameraLerp;

// Chooses where the home camera looks: the owned base's upgrade viewpoint while
// the upgrade screen shows, its home viewpoint otherwise. It asks cameraLerp
// for a glide only when the wanted viewpoint changes, and waits while the
// upgrade screen previews a base the player does not own.
class SwitchBaseCameraTargets : public Component {
public:
    static constexpr const char* tagName = "MainCamera";

    CameraLerp* cameraLerp = nullptr;
    std::vector<GameObject*> homeCameras;     // one per base, index baseID - 1
    std::vector<GameObject*> upgradeCameras;  // one per base, index baseID - 1
    bool isInUpgradeScreen = false;
    GameObject* lastCamera = nullptr;

    // The component on the active scene's object tagged "MainCamera"; searched on every call.
    static SwitchBaseCameraTargets* getInstance();

    void update(float dt) override;
};
