#include "scenes/EarthScene.hpp"

#include "decoration/AutoMovementPoints.hpp"
#include "economy/HardCurrencyController.hpp"
#include "economy/ServerController.hpp"
#include "launch/BaseLocation.hpp"
#include "launch/GameController.hpp"
#include "launch/LaunchGauge.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UpgradesController.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "platform/ui/Canvas.hpp"
#include "scenes/AssetFile.hpp"
#include "scenes/SceneKit.hpp"
#include "state/ReferenceDataController.hpp"
#include "ui/Bar.hpp"
#include "ui/FXController.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_DoubleTap.hpp"

namespace {

struct EarthAssets {
    AssetFile tuning = AssetFile::load("earth.json");
    AssetFile layout = AssetFile::load("earth_layout.json");
};

const EarthAssets& assets() {
    static const EarthAssets a;
    return a;
}

Vec2 v2(const AssetFile& f, const std::string& key) { return f.vec2(key); }

// A bar: a dark track with a fill sprite that the Bar slides from empty (min) to full (max).
Bar& makeBar(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill) {
    const Style& st = Style::get();
    Sprite& track = kit::sprite(parent, name, position, size, st.barBack);
    track.raycastTarget = false;
    Sprite& mask = kit::sprite(track.gameObject(), name + "Fill", {0, 0}, size, fill);
    mask.raycastTarget = false;
    mask.fillMethod = Sprite::FillMethod::Horizontal;
    Bar& bar = track.gameObject().addComponent<Bar>();
    bar.mask = &mask.gameObject();
    bar.direction = Bar::moveDirection::leftToRight;
    // The fill slides in from the left: fully left of the track when empty, centred when full.
    bar.min = -size.x;
    bar.max = 0;
    return bar;
}

// A full screen with a shaded panel, a title and a message; returns the screen object.
GameObject& makeScreen(GameObject& canvas, const std::string& name, const std::string& title,
                       const std::string& message) {
    const Style& st = Style::get();
    const AssetFile& lay = assets().layout;
    GameObject& screen = kit::group(canvas, name);
    Sprite& shade = kit::sprite(screen, name + "Shade", {0, 0}, {1080, 1920}, st.shade, Sprite::Shape::Rect);
    shade.raycastTarget = true;  // the screen covers what lies under it
    Sprite& panel = kit::sprite(screen, name + "Panel", {0, 0}, v2(lay, "panel.size"), st.panel);
    kit::label(panel.gameObject(), name + "Title", {0, 380}, {840, 120}, title, st.title, st.accent,
               Label::Align::Center, true);
    if (!message.empty()) {
        kit::label(panel.gameObject(), name + "Message", {0, 180}, {840, 200}, message, st.normal, st.text);
    }
    screen.setActive(false);
    return screen;
}

GameObject& panelOf(GameObject& screen) { return *screen.child(screen.name() + "Panel"); }

}  // namespace

void EarthScene::build(Scene& scene) {
    const AssetFile& tune = assets().tuning;
    const AssetFile& lay = assets().layout;
    const Style& st = Style::get();

    // ---- Controllers of this launch
    GameObject& controllers = kit::object(scene, "Controllers");
    auto& game = controllers.addComponent<GameController>();
    auto& rocket = controllers.addComponent<RocketController>();
    auto& silo = controllers.addComponent<SiloController>();
    controllers.addComponent<ServerController>();
    auto& hardCurrency = controllers.addComponent<HardCurrencyController>();
    auto& fx = controllers.addComponent<FXController>();
    auto& baseLocation = controllers.addComponent<BaseLocation>();

    GameObject& reference = kit::object(scene, "ReferenceData");
    reference.setTag(ReferenceDataController::tagName);
    reference.addComponent<ReferenceDataController>();

    GameObject& upgradeProps = kit::object(scene, "UpgradeProps");
    upgradeProps.setTag(UpgradesController::tagName);
    upgradeProps.addComponent<UpgradesController>();

    game.mediumBaseCost = tune.number("bases.mediumBaseCost");
    game.bigBaseCost = tune.number("bases.bigBaseCost");
    game.rocketController = &rocket;
    game.baseLocation = &baseLocation;

    rocket.gotoSpaceKM = tune.integer64("destinations.gotoSpaceKM");
    rocket.gotoMoonKM = tune.integer64("destinations.gotoMoonKM");
    rocket.gotoMarsKM = tune.integer64("destinations.gotoMarsKM");
    rocket.gotoPlutoKM = tune.integer64("destinations.gotoPlutoKM");
    rocket.gotoAlphaKM = tune.integer64("destinations.gotoAlphaKM");
    if (!(0 < rocket.gotoSpaceKM && rocket.gotoSpaceKM < rocket.gotoMoonKM && rocket.gotoMoonKM < rocket.gotoMarsKM &&
          rocket.gotoMarsKM < rocket.gotoPlutoKM && rocket.gotoPlutoKM < rocket.gotoAlphaKM)) {
        throw AssetError("assets/earth.json: key 'destinations': expected five positive, ascending thresholds");
    }
    rocket.launchDuration = tune.real("rocket.launchDuration");
    rocket.failLaunchMoveSpeed = tune.real("rocket.failLaunchMoveSpeed");
    rocket.failTopYPosition = tune.real("rocket.failTopYPosition");
    rocket.failBottomYPosition = tune.real("rocket.failBottomYPosition");
    rocket.fallDownSpeed = tune.real("rocket.fallDownSpeed");
    rocket.gameController = &game;

    silo.updateInterval = tune.real("silo.updateInterval");
    silo.rocketController = &rocket;

    // ---- Sound
    GameObject& sound = kit::object(scene, "Sound");
    auto& soundController = sound.addComponent<SoundController>();
    auto source = [&](const char* name, bool loop) {
        GameObject& obj = kit::object(scene, name, &sound);
        AudioSource& a = obj.addComponent<AudioSource>();
        a.clip = name;
        a.loop = loop;
        a.playOnEnable = loop;
        return &a;
    };
    soundController.BGM = source("BGM", true);
    soundController.coins = source("coins", false);
    soundController.launch = source("launch", false);
    soundController.achievement = source("achievement", false);

    // ---- World: cameras, ground, base, silo, rocket
    GameObject& mainCamera = kit::object(scene, "MainCamera", nullptr, lay.vec3("world.mainCamera"));
    mainCamera.setTag(SwitchBaseCameraTargets::tagName);
    Camera& groundCam = mainCamera.addComponent<Camera>();
    groundCam.isMain = true;
    groundCam.orthographicSize = lay.real("world.mainCameraSize");
    groundCam.backgroundColor = lay.color("world.skyColor");
    groundCam.setSky(SkyKind::Ground);
    mainCamera.addComponent<SwitchBaseCameraTargets>();
    rocket.mainCamera = &mainCamera;

    GameObject& landScape = kit::object(scene, "landScape");
    rocket.landScape = &landScape;
    kit::object(scene, "Ground", &landScape, Vec3{0, -0.5f, 2});

    GameObject& base = kit::object(scene, "LaunchBase", nullptr, lay.vec3("world.basePosition"));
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

    kit::object(scene, "Silo", nullptr, lay.vec3("world.siloPosition"));

    GameObject& rocketObj = kit::object(scene, "Rocket", nullptr, lay.vec3("world.rocketPosition"));
    game.currentRocket = &rocketObj;
    GameObject& rocketsParent = kit::object(scene, "rocketsParent", &rocketObj);
    rocket.rocketsParent = &rocketsParent;
    kit::object(scene, "RocketModel", &rocketsParent);
    const char* fxNames[] = {"BaseFXSmall", "BaseFXMedium", "BaseFXLarge"};
    const char* trailNames[] = {"ExtraTrailSmall", "ExtraTrailMedium", "ExtraTrailLarge"};
    for (int i = 0; i < 3; ++i) {
        GameObject& f = kit::object(scene, fxNames[i], &rocketObj, Vec3{0, -0.4f, 0.1f});
        f.addComponent<Effect>().kind = "fire";
        f.setActive(false);
        rocket.baseFXs.push_back(&f);
        GameObject& t = kit::object(scene, trailNames[i], &rocketObj, Vec3{0, -1.0f, 0.2f});
        t.addComponent<Effect>().kind = "trail";
        t.setActive(false);
        rocket.baseExtraSmokes.push_back(&t);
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

    // ---- Screens
    GameObject& canvas = kit::canvas(scene, "Canvas");
    auto& ui = controllers.addComponent<UIController>();
    ui.gameController = &game;
    silo.uiController = &ui;
    ui.switchBaseCameraTargets = mainCamera.getComponent<SwitchBaseCameraTargets>();

    // The tap detector lies under everything else, so the screens' buttons stay reachable.
    Button& tap = kit::button(canvas, "tapDetector", {0, 0}, {1080, 1920}, "", Color{0, 0, 0, 0}, nullptr);
    auto& doubleTap = tap.gameObject().addComponent<UIController_DoubleTap>();
    tap.onClick = [&doubleTap] { doubleTap.tap(); };
    tap.gameObject().setActive(false);
    ui.tapDetector = &tap.gameObject();

    // In-game screen: the heads-up display and the launch controls.
    GameObject& inGame = kit::group(canvas, "inGameUI");
    ui.inGameUI = &inGame;
    ui.levelLabel = &kit::label(inGame, "levelLabel", v2(lay, "hud.levelLabel"), {200, 110}, "1", st.title, st.accent,
                                Label::Align::Center, true);
    ui.creditLabel = &kit::label(inGame, "creditLabel", v2(lay, "hud.creditLabel"), {640, 110}, "$0", st.large,
                                 st.text, Label::Align::Center, true);
    ui.levelBar = &makeBar(inGame, "levelBar", v2(lay, "hud.levelBar"), v2(lay, "hud.levelBarSize"), st.barLevel);
    ui.rockFuelTankBar = &makeBar(inGame, "rockFuelTankBar", v2(lay, "hud.fuelBar"), v2(lay, "hud.barSize"), st.barFuel);
    ui.siloBar = &makeBar(inGame, "siloBar", v2(lay, "hud.siloBar"), v2(lay, "hud.barSize"), st.barSilo);
    ui.fuelLabel = &kit::label(inGame, "fuelLabel", v2(lay, "hud.fuelLabel"), {420, 60}, "", st.normal, st.text);
    ui.currentSiloLabel =
        &kit::label(inGame, "currentSiloLabel", v2(lay, "hud.currentSiloLabel"), {300, 60}, "", st.normal, st.text,
                    Label::Align::Right);
    ui.maxSiloLabel = &kit::label(inGame, "maxSiloLabel", v2(lay, "hud.maxSiloLabel"), {200, 60}, "", st.normal,
                                  st.textDim, Label::Align::Left);

    Button& launchButton = kit::button(inGame, "launchButton", v2(lay, "launch.button"), v2(lay, "launch.buttonSize"),
                                       "LAUNCH", st.good, [&ui] { ui.launchOnClick(); });
    ui.launchButton = &launchButton.gameObject();
    rocket.launchButton = &launchButton.gameObject();
    auto& slide = launchButton.gameObject().addComponent<AutoMovementPoints>();
    const Vec2 at = v2(lay, "launch.button");
    const Vec2 away = v2(lay, "launch.hiddenButtonOffset");
    slide.localPositions = {Vec3{at.x, at.y, 0}, Vec3{at.x + away.x, at.y + away.y, 0}};
    slide.speeds = {40.0f, 40.0f};
    slide.stoppingDistance = {1.0f, 1.0f};
    slide.onceOnly = true;
    slide.setEnabled(false);
    ui.launchButtonMovement = &slide;

    // The gauge: a track with a marker; the marker's height is the gauge value.
    const float gaugeHeight = lay.real("launch.gaugeHeight");
    const float gaugeMax = tune.real("gauge.maxValue");
    const float gaugeMin = tune.real("gauge.minValue");
    if (!(gaugeMax > gaugeMin)) throw AssetError("assets/earth.json: key 'gauge': expected maxValue above minValue");
    const Vec2 gaugeAt = v2(lay, "launch.gauge");
    GameObject& gaugeFrame = kit::group(inGame, "launchGauge", gaugeAt);
    ui.launchGauge = &gaugeFrame;
    Sprite& track = kit::sprite(gaugeFrame, "launchGaugeTrack", {0, 0}, {lay.real("launch.gaugeWidth"), gaugeHeight},
                                st.barBack);
    track.raycastTarget = false;
    Sprite& bonusZone = kit::sprite(gaugeFrame, "launchGaugeBonusZone", {0, gaugeHeight * 0.4f},
                                    {lay.real("launch.gaugeWidth"), gaugeHeight * 0.2f}, st.good);
    bonusZone.raycastTarget = false;
    ui.launchBarMask = &kit::group(gaugeFrame, "launchBarMask");
    // Gauge units map onto the track: the scale turns a value into canvas height.
    GameObject& gaugeSpace = kit::group(gaugeFrame, "launchGaugeSpace", {0, -gaugeHeight / 2});
    gaugeSpace.transform().localScale = Vec3{1, gaugeHeight / (gaugeMax - gaugeMin), 1};
    Sprite& marker = kit::sprite(gaugeSpace, "launchGaugeMarker", {0, 0},
                                 {lay.real("launch.gaugeWidth") + 40, 12 * (gaugeMax - gaugeMin) / gaugeHeight},
                                 st.accent, Sprite::Shape::Rect);
    marker.raycastTarget = false;
    auto& gauge = marker.gameObject().addComponent<LaunchGauge>();
    gauge.minValue = gaugeMin;
    gauge.maxValue = gaugeMax;
    gauge.bonusThreadshold = tune.real("gauge.bonusThreadshold");
    gauge.failThreadshold = tune.real("gauge.failThreadshold");
    rocket.launchGauge = &marker.gameObject();

    Button& upgrade = kit::button(inGame, "upgradeButton", v2(lay, "launch.upgradeButton"),
                                  v2(lay, "launch.smallButtonSize"), "UPGRADE", st.button, [&ui] { ui.upgradeOnClick(); });
    rocket.upgradeButton = &upgrade.gameObject();
    kit::button(inGame, "showRocketUI", v2(lay, "launch.rocketsButton"), v2(lay, "launch.smallButtonSize"), "ROCKETS",
                st.button, [&ui] { ui.showRocketUI(); });
    kit::button(inGame, "showSettingsUI", v2(lay, "launch.settingsButton"), v2(lay, "launch.settingsButtonSize"), "II",
                st.button, [&ui] { ui.showSettingsUI(); });
    Button& notEnough = kit::button(inGame, "notEnoughFuelButton", v2(lay, "launch.notEnoughFuelButton"),
                                    v2(lay, "launch.buttonSize"), "REFILL", st.bad, [&ui] { ui.showRefillUI(); });
    notEnough.gameObject().setActive(false);
    ui.notEnoughFuelButton = &notEnough.gameObject();

    rocket.itemsToHideAfterLaunchFinished = {&gaugeFrame};

    // Outcome screens. Each pays the launch and leads on; their own panels fill in later.
    const Vec2 panelButton = v2(lay, "panel.buttonSize");
    auto collectButton = [&](GameObject& screen, const std::string& caption) {
        kit::button(panelOf(screen), "restartStageOnClick", {0, -360}, panelButton, caption, st.good,
                    [&ui] { ui.restartStageOnClick(); });
    };
    GameObject& levelUp = makeScreen(canvas, "levelUpUI", "LEVEL UP!", "Your rocket reached its goal.");
    collectButton(levelUp, "COLLECT");
    ui.levelUpUI = &levelUp;
    GameObject& gameOver = makeScreen(canvas, "gameOverUI", "OUT OF FUEL", "The tank ran dry.");
    collectButton(gameOver, "COLLECT");
    ui.gameOverUI = &gameOver;
    GameObject& badLaunch = makeScreen(canvas, "badLaunchUI", "BAD LAUNCH", "Stop the gauge higher next time.");
    collectButton(badLaunch, "TRY AGAIN");
    ui.badLaunchUI = &badLaunch;
    GameObject& baseUpgrade =
        makeScreen(canvas, "baseUpgradeRequiredUI", "BIGGER BASE NEEDED", "Buy a bigger launch base to level up.");
    collectButton(baseUpgrade, "COLLECT");
    ui.baseUpgradeRequiredUI = &baseUpgrade;

    GameObject& upgradeScreen = makeScreen(canvas, "upgradeUI", "UPGRADES", "");
    kit::button(panelOf(upgradeScreen), "showInGameUI", {0, -360}, panelButton, "BACK", st.button,
                [&ui] { ui.showInGameUI(); });
    ui.upgradeUI = &upgradeScreen;

    GameObject& refill = makeScreen(canvas, "refillUI", "NOT ENOUGH FUEL", "The tank must be full to launch.");
    kit::button(panelOf(refill), "noFuelWatchAdOnClick", {0, -160}, panelButton, "REFILL (VIDEO)", st.buttonVideo,
                [&ui] { ui.noFuelWatchAdOnClick(); });
    kit::button(panelOf(refill), "closeRefillUI", {0, -360}, panelButton, "CLOSE", st.button,
                [&ui] { ui.closeRefillUI(); });
    ui.refillUI = &refill;

    GameObject& settings = makeScreen(canvas, "settingsUI", "SETTINGS", "");
    kit::button(panelOf(settings), "showInGameUI", {0, -360}, panelButton, "BACK", st.button,
                [&ui] { ui.showInGameUI(); });
    ui.settingsUI = &settings;

    ui.dailyRewardUI = &makeScreen(canvas, "dailyRewardUI", "DAILY REWARD", "");
    ui.logUI = &makeScreen(canvas, "logUI", "LOG", "");
    ui.consolePanel = &makeScreen(canvas, "consolePanel", "CONSOLE", "");

    GameObject& newRocket = kit::group(canvas, "newRocketUI");
    auto& newRocketPanel = newRocket.addComponent<PanelOpenClose>();
    GameObject& newRocketContents = makeScreen(newRocket, "newRocketContents", "NEW ROCKET!", "");
    kit::button(panelOf(newRocketContents), "closeNewRocketUI", {0, -360}, panelButton, "GREAT", st.good,
                [&ui] { ui.closeNewRocketUI(); });
    newRocketPanel.allContents = &newRocketContents;
    newRocketPanel.hideScale = Vec3{0, 0, 1};
    newRocket.setActive(false);
    ui.newRocketUI = &newRocketPanel;

    ui.UIRockets = &kit::group(canvas, "UIRockets");
    ui.UIRockets->setActive(false);
    ui.tutorialPanelsParent_1 = &kit::group(canvas, "tutorialPanelsParent_1");
    ui.tutorialPanelsParent_1->setActive(false);
    ui.screenFXParent = &kit::group(canvas, "screenFXParent");
    ui.screenFXParent->setActive(false);
    ui.goodLaunchParent = ui.screenFXParent;
    const char* screenFxNames[] = {"cashCoin", "confetti_01", "confetti_02"};
    for (const char* n : screenFxNames) {
        GameObject& f = kit::group(*ui.screenFXParent, n);
        f.addComponent<Effect>().kind = n;
        f.setActive(false);
        fx.screenFXs.push_back(&f);
    }
    ui.goodLaunchEffect = [](GameObject& root) {
        root.setName("goodLaunchFX");
        root.addComponent<Effect>().kind = "confetti";
    };

    (void)hardCurrency;
}
