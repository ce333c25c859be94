/*
 * Builds the launch site: three bases with their viewpoints and smokes, the ground, the rocket and
 * home camera rigs, the rocket models and the upgrade props. The rocket is put on its pad first,
 * because the place of each base is worked out from the pad. Viewpoints gathered in the loop over
 * the bases are handed to the home camera once its rig exists. Along the way the new objects are
 * wired into the rocket, game and effects controllers that `parts` brings in.
 */
#include <string>
#include <vector>

#include "launch/BaseLocation.hpp"
#include "launch/CameraLerp.hpp"
#include "launch/GameController.hpp"
#include "launch/Rocket.hpp"
#include "launch/RocketCameraSwitch.hpp"
#include "launch/RocketController.hpp"
#include "launch/RocketSwitchController.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UpgradesController.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/engine/VisualLaunchBase.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "platform/engine/VisualShape.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "ui/FXController.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

// The members are references bound when the struct is made, so `assets().bases` can be kept after
// the temporary struct is gone.
struct BaseAssets {
    const AssetFile& bases = AssetLoader::current().file("bases.json");
    const AssetFile& upgrades = AssetLoader::current().file("upgrades.json");
};

BaseAssets assets() { return {}; }

struct BaseKind {
    const char* key;   // in bases.json
    const char* name;  // the scene object
};
// The order matters: index + 1 is the size given to VisualLaunchBase, and indices 1 and 2 choose
// the names of the preview viewpoints.
constexpr BaseKind kBases[3] = {{"small", "SmallBase"}, {"medium", "MediumBase"}, {"big", "BigBase"}};

// Viewpoints are empty objects whose world position (and rotation) cameras take.
GameObject& marker(Scene& scene, const std::string& name, GameObject* parent, Vec3 localPosition) {
    return kit::object(scene, name, parent, localPosition);
}

// Ten props in rows: a rounded body with a coloured band, standing in front of the base.
std::vector<GameObject*> buildProps(Scene& scene, GameObject& holder, const AssetFile& file, const std::string& key,
                                    const std::string& namePrefix) {
    // Prop i stands at first + step * column + rowStep * row. With 5 per row, prop 7 is in column
    // 2 of row 1, at first + 2 * step + rowStep.
    const Vec3 first = file.vec3(key + ".first");
    const Vec3 step = file.vec3(key + ".step");
    const Vec3 rowStep = file.vec3(key + ".rowStep");
    const int perRow = file.integer(key + ".perRow");
    // perRow is a divisor in the loop below, so 0 has to be refused before it starts.
    if (perRow < 1) throw AssetError("assets/" + file.name() + ": key '" + key + ".perRow': expected 1 or more");
    const Vec2 size = file.vec2(key + ".size");
    const Color body = file.color(key + ".color");
    const Color band = file.color(key + ".bandColor");
    std::vector<GameObject*> props;
    for (int i = 0; i < UpgradesController::maxPropsShown; ++i) {
        const float column = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        GameObject& prop =
            kit::object(scene, namePrefix + std::to_string(i), &holder, first + step * column + rowStep * row);
        VisualShape& shape = VisualShape::addRect(prop, size, body, 1);
        shape.kind = VisualShape::Kind::RoundedRect;
        shape.cornerRadius = size.x * 0.4f;
        // A child of the prop, so it is shown and hidden with it. On a prop 2 high the band is
        // 0.36 high and centred 0.2 above the middle.
        GameObject& stripe =
            kit::object(scene, namePrefix + std::to_string(i) + "Band", &prop, Vec3{0, size.y * 0.1f, -0.01f});
        VisualShape::addRect(stripe, Vec2{size.x, size.y * 0.18f}, band, 1);
        prop.setActive(false);
        props.push_back(&prop);
    }
    return props;
}

}  // namespace

void earth::buildBaseAndCameras(EarthParts& parts) {
    Scene& scene = parts.scene;
    const AssetFile& lay = parts.layout;
    const AssetFile& file = assets().bases;
    const AssetFile& upgradeFile = assets().upgrades;
    RocketController& rocket = parts.rocket;
    GameController& game = parts.game;
    FXController& fx = parts.fx;
    GameObject& group = parts.base;  // the three bases, moved so that the owned one stands under the rocket
    GameObject& rocketObj = parts.rocketObject;

    // The rocket stands on a pad: its resting place is local zero, where it returns after a flight.
    GameObject& pad = kit::object(scene, "RocketPad", nullptr, rocketObj.transform().position());
    // The pad was made at the rocket's world position, so zeroing the local position after the
    // change of parent leaves the rocket where it stood.
    rocketObj.setParent(&pad);
    rocketObj.transform().localPosition = Vec3::zero();
    const Vec3 padWorld = pad.transform().position();
    const float groupZ = group.transform().position().z;

    // ---- The three bases, side by side, with their faces, smokes and viewpoints
    auto& location = group.addComponent<BaseLocation>();
    std::vector<GameObject*> homeViews, upgradeViews;
    for (int i = 0; i < 3; ++i) {
        const std::string key = std::string("bases.") + kBases[i].key;
        const std::string name = kBases[i].name;
        const Vec3 offset = file.vec3(key + ".offset");
        GameObject& b = kit::object(scene, name, &group, offset);
        b.addComponent<VisualLaunchBase>().applySize(i + 1);

        GameObject& emote = kit::object(scene, name + "Emote", &b, file.vec3("emoteOffset"));
        rocket.emotes.push_back(&emote.addComponent<EmotePopup>());
        GameObject& smoke = kit::object(scene, name + "BrokenSmoke", &b, file.vec3("brokenSmokeOffset"));
        smoke.addComponent<Effect>().kind = "blackSmoke";
        smoke.setActive(false);
        rocket.brokenBlackSmokes.push_back(&smoke);
        GameObject& ground = kit::object(scene, name + "GroundSmoke", &b, file.vec3("groundSmokeOffset"));
        // Unlike the broken smoke, this object is left active when it is handed over.
        ground.addComponent<Effect>().kind = "groundSmoke";
        fx.baseGroundSmokeFXs.push_back(&ground);

        // The viewpoints are children of the base, so they move along when the group is shifted to
        // bring another base under the rocket.
        homeViews.push_back(&marker(scene, name + "HomeView", &b, file.vec3(key + ".homeView")));
        upgradeViews.push_back(&marker(scene, name + "UpgradeView", &b, file.vec3(key + ".upgradeView")));
        location.homeLerpFromLocation.push_back(&marker(scene, name + "IntroView", &b, file.vec3(key + ".introView")));
        location.rockCameraLocations.push_back(
            &marker(scene, name + "RocketCameraView", &b, file.vec3(key + ".rocketCamera")));
        if (i > 0) {
            // The upgrade screen previews the bases the player does not own yet (it finds them by name).
            marker(scene, i == 1 ? "mediumBaseCamera" : "largeBaseCamera", &b, file.vec3(key + ".previewView"));
        }
        // Where the group goes so that this base's deck is under the rocket (a root, so it stays put).
        const Vec3 place{padWorld.x - offset.x, padWorld.y - offset.y, groupZ - offset.z};
        // With the pad at x = 10 and this base's offset at x = 30, the group goes to -20, and -20
        // + 30 puts the base at 10. The depth is taken from groupZ instead, so the base ends at
        // the group's original z, not at the pad's.
        location.locations.push_back(&marker(scene, name + "Location", nullptr, place));
    }

    // Ground under the bases, its top just below the decks.
    const float top = file.real("ground.top"), depth = file.real("ground.depth");
    const float left = file.real("ground.left"), right = file.real("ground.right");
    if (!(depth > 0 && right > left)) {
        throw AssetError("assets/bases.json: key 'ground': expected depth above 0 and right beyond left");
    }
    // The position is the strip's centre: left -50, right 70, top -1 and depth 10 give (10, -6)
    // and a size of 120 by 10. It is local to the group, so the ground moves with the bases.
    GameObject& groundStrip = kit::object(scene, "BaseGround", &group, Vec3{(left + right) / 2, top - depth / 2, 0.5f});
    VisualShape& grass =
        VisualShape::addRect(groundStrip, Vec2{right - left, depth}, lay.color("world.groundColor"), -1);
    grass.gradient = VisualShape::Gradient::Vertical;
    // color2 is mixed before color is darkened, because both start from the same ground colour; in
    // the other order the light end would be made from the dark one.
    grass.color2 = Color::lerp(grass.color, Color{1, 1, 1, 1}, 0.15f);
    grass.color = Color::lerp(grass.color, Color{0, 0, 0, 1}, 0.35f);

    // ---- Rocket cameras: a rig that follows the rocket, with a normal and a close-up camera
    GameObject& rocketCamera = kit::object(scene, "RocketCamera", &rocketObj, lay.vec3("world.rocketCameraOffset"));
    auto camera = [&](const std::string& name, float size) -> Camera& {
        GameObject& obj = kit::object(scene, name, &rocketCamera);
        Camera& cam = obj.addComponent<Camera>();
        cam.orthographicSize = size;
        cam.backgroundColor = lay.color("world.skyColor");
        cam.setSky(SkyKind::Ground);
        return cam;
    };
    Camera& normalCam = camera("RocketCameraNormal", lay.real("world.rocketCameraSize"));
    Camera& closeCam = camera("RocketCameraCloseUp", lay.real("world.closeUpCameraSize"));
    closeCam.gameObject().setActive(false);
    // With the rig off, neither camera is active. Once the rig is switched on the normal camera
    // comes with it, while the close-up stays off until it is activated itself.
    rocketCamera.setActive(false);
    game.currentRocketCamera = &rocketCamera;
    rocket.rocketCameraNormal = &normalCam;
    rocket.rocketCameraCloseUp = &closeCam;
    rocketObj.addComponent<RocketCameraSwitch>().cameras = {&normalCam.gameObject(), &closeCam.gameObject()};

    // ---- Home camera: a rig tagged "CameraLerp" glides the main camera between viewpoints
    GameObject& mainCamera = parts.mainCamera;
    // Starting at the main camera's world position keeps the camera from jumping when it is put
    // under the rig and its local position is zeroed. From then on, moving the rig moves the
    // camera.
    GameObject& homeRig = kit::object(scene, "HomeCamera", nullptr, mainCamera.transform().position());
    homeRig.setTag(CameraLerp::tagName);
    auto& lerp = homeRig.addComponent<CameraLerp>();
    lerp.stoppingDistance = file.real("cameraLerp.stoppingDistance");
    lerp.moveSpeed = file.real("cameraLerp.moveSpeed");
    lerp.rotateSpeed = file.real("cameraLerp.rotateSpeed");
    mainCamera.setParent(&homeRig);
    mainCamera.transform().localPosition = Vec3::zero();
    // The component is optional; without it the home and upgrade viewpoints stay in the scene but
    // are not handed to it. Both lists are in the order small, medium, big.
    if (auto* targets = mainCamera.getComponent<SwitchBaseCameraTargets>()) {
        targets->cameraLerp = &lerp;
        targets->homeCameras = homeViews;
        targets->upgradeCameras = upgradeViews;
    }

    location.rocketCamera = &rocketCamera;
    // This takes the rig, not the camera inside it, so that a move made here carries the camera
    // along.
    location.mainCamera = &homeRig;
    game.baseLocation = &location;

    // ---- The thirty rocket models, one per level
    std::vector<GameObject*> models;
    // Levels count from 1 but the list from 0: the model for level 7 is models[6].
    for (int level = 1; level <= RocketSwitchController::topModelLevel; ++level) {
        GameObject& model = kit::object(scene, "Rocket_Level_" + std::to_string(level), &parts.rocketsParent);
        model.addComponent<Rocket>();
        model.addComponent<VisualRocket>().look = VisualRocket::modelForLevel(level);
        GameObject& smoke = kit::object(scene, Rocket::introSmokeName, &model, file.vec3("introSmokeOffset"));
        Effect& puff = smoke.addComponent<Effect>();
        puff.kind = "smoke";
        puff.duration = file.real("introSmokeDuration");
        // Switched off separately from the model, so that activating the model later does not
        // start the smoke by itself.
        smoke.setActive(false);
        model.setActive(false);
        models.push_back(&model);
    }
    parts.rocketsParent.addComponent<RocketSwitchController>().rockets = models;

    // ---- Props for the bought upgrades
    GameObject* propsHolder = scene.findWithTag(UpgradesController::tagName);
    // A holder that already carries the tag is reused, and so is its UpgradesController, so that
    // neither is made twice.
    if (propsHolder == nullptr) {
        propsHolder = &kit::object(scene, "UpgradeProps");
        propsHolder->setTag(UpgradesController::tagName);
    }
    auto* props = propsHolder->getComponent<UpgradesController>();
    if (props == nullptr) props = &propsHolder->addComponent<UpgradesController>();
    props->upgradeObjectInterval = upgradeFile.integer("upgradeObjectInterval");
    // Both sets hang under the same holder, and the prefixes keep their object names apart.
    props->siloUpgrades = buildProps(scene, *propsHolder, file, "props.silo", "SiloProp_");
    props->speedUpgrades = buildProps(scene, *propsHolder, file, "props.speed", "SpeedProp_");
}
