#include "scenes/earth/EarthParts.hpp"

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "scenes/SceneKit.hpp"
#include "ui/FXController.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/UIController.hpp"

void earth::buildBaseAndCameras(EarthParts& parts) {
    Scene& scene = parts.scene;
    const AssetFile& lay = parts.layout;
    RocketController& rocket = parts.rocket;
    GameController& game = parts.game;
    FXController& fx = parts.fx;
    GameObject& base = parts.base;
    GameObject& rocketObj = parts.rocketObject;

    const char* baseNames[] = {"SmallBase", "MediumBase", "BigBase"};
    for (int i = 0; i < 3; ++i) {
        GameObject& b = kit::object(scene, baseNames[i], &base);
        GameObject& emote = kit::object(scene, std::string(baseNames[i]) + "Emote", &b, Vec3{0, 4.5f, -1});
        rocket.emotes.push_back(&emote.addComponent<EmotePopup>());
        GameObject& smoke = kit::object(scene, std::string(baseNames[i]) + "BrokenSmoke", &b, Vec3{0, 1, -0.5f});
        smoke.addComponent<Effect>().kind = "blackSmoke";
        smoke.setActive(false);
        rocket.brokenBlackSmokes.push_back(&smoke);
        GameObject& ground = kit::object(scene, std::string(baseNames[i]) + "GroundSmoke", &b, Vec3{0, 0.2f, -0.5f});
        ground.addComponent<Effect>().kind = "groundSmoke";
        fx.baseGroundSmokeFXs.push_back(&ground);
    }

    GameObject& rocketCamera = kit::object(scene, "RocketCamera", &rocketObj, lay.vec3("world.rocketCameraOffset"));
    Camera& followCam = rocketCamera.addComponent<Camera>();
    followCam.orthographicSize = lay.real("world.rocketCameraSize");
    followCam.backgroundColor = lay.color("world.skyColor");
    followCam.setSky(SkyKind::Ground);
    rocketCamera.setActive(false);
    game.currentRocketCamera = &rocketCamera;
    rocket.rocketCameraNormal = &followCam;

    GameObject& closeUp = kit::object(scene, "RocketCameraCloseUp", &rocketObj, lay.vec3("world.rocketCameraOffset"));
    Camera& closeCam = closeUp.addComponent<Camera>();
    closeCam.orthographicSize = lay.real("world.closeUpCameraSize");
    closeCam.setSky(SkyKind::Ground);
    closeUp.setActive(false);
    rocket.rocketCameraCloseUp = &closeCam;

}
