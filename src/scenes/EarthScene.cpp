/*
 * Assembles the Earth launch scene: controllers first, then sound, world and screens, and finally
 * the parts built by the earth:: functions. Numbers come from earth.json, and positions and
 * captions from earth_layout.json. The controllers find each other and their objects through plain
 * pointers set here, so an object has to be created before the line that stores its address.
 * Buttons mostly call the UI controller, while the rocket controller holds the objects that a
 * launch moves, shows or hides. Creation order on the canvas also decides what lies on top.
 */
#include "scenes/EarthScene.hpp"

#include "decoration/AutoMovementPoints.hpp"
#include "economy/HardCurrencyController.hpp"
#include "economy/ServerController.hpp"
#include "launch/GameController.hpp"
#include "launch/LaunchGauge.hpp"
#include "launch/RocketController.hpp"
#include "launch/RocketFlame.hpp"
#include "launch/SiloController.hpp"
#include "launch/SiloDisplay.hpp"
#include "platform/engine/VisualSilo.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UpgradesController.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Effect.hpp"
#include "platform/sdk/EmotePopup.hpp"
#include "platform/ui/Canvas.hpp"
#include "scenes/AdScreens.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "scenes/ConsentScreens.hpp"
#include "scenes/SaveScreens.hpp"
#include "scenes/ReviewMoment.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "space/Stage.hpp"
#include "state/ReferenceDataController.hpp"
#include "ui/Bar.hpp"
#include "ui/FXController.hpp"
#include "ui/HideOnLaunch.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_DoubleTap.hpp"

namespace {

// The member initialisers fetch both files whenever one of these is made, so the asset loader has
// to be ready by then.
struct EarthAssets {
    const AssetFile& tuning = AssetLoader::current().file("earth.json");
    const AssetFile& layout = AssetLoader::current().file("earth_layout.json");
};

EarthAssets assets() { return {}; }

}  // namespace

void EarthScene::build(Scene& scene) {
    // The struct is gone at the end of this statement, but its members are references, so tune and
    // lay refer to the loader's own files and not to the temporary.
    const AssetFile& tune = assets().tuning;
    const AssetFile& lay = assets().layout;
    const Style& st = Style::get();

    // ---- Controllers of this launch
    GameObject& controllers = kit::object(scene, "Controllers");
    // These references are used and stored until the end of the function, long after more
    // components have joined the same object, so adding a component must not move the earlier
    // ones.
    auto& game = controllers.addComponent<GameController>();
    auto& rocket = controllers.addComponent<RocketController>();
    auto& silo = controllers.addComponent<SiloController>();
    controllers.addComponent<ServerController>();
    controllers.addComponent<HardCurrencyController>();
    auto& fx = controllers.addComponent<FXController>();
    controllers.addComponent<Stage>().type = Stage::StageType::Earth;

    GameObject& reference = kit::object(scene, "ReferenceData");
    // The tag comes from the class itself, so the object and the code that searches by tag share
    // one spelling.
    reference.setTag(ReferenceDataController::tagName);
    reference.addComponent<ReferenceDataController>();

    GameObject& upgradeProps = kit::object(scene, "UpgradeProps");
    upgradeProps.setTag(UpgradesController::tagName);
    upgradeProps.addComponent<UpgradesController>();

    game.mediumBaseCost = tune.number("bases.mediumBaseCost");
    game.bigBaseCost = tune.number("bases.bigBaseCost");
    game.rocketController = &rocket;

    rocket.gotoSpaceKM = tune.integer64("destinations.gotoSpaceKM");
    rocket.gotoMoonKM = tune.integer64("destinations.gotoMoonKM");
    rocket.gotoMarsKM = tune.integer64("destinations.gotoMarsKM");
    rocket.gotoPlutoKM = tune.integer64("destinations.gotoPlutoKM");
    rocket.gotoAlphaKM = tune.integer64("destinations.gotoAlphaKM");
    // Comparing the first threshold with 0 and each later one with its predecessor also proves the
    // rest positive. Equal neighbours are refused, so 100, 200, 200, 300, 400 throws.
    if (!(0 < rocket.gotoSpaceKM && rocket.gotoSpaceKM < rocket.gotoMoonKM && rocket.gotoMoonKM < rocket.gotoMarsKM &&
          rocket.gotoMarsKM < rocket.gotoPlutoKM && rocket.gotoPlutoKM < rocket.gotoAlphaKM)) {
        throw AssetError("assets/earth.json: key 'destinations': expected five positive, ascending thresholds");
    }
    rocket.launchDuration = tune.real("rocket.launchDuration");
    rocket.failLaunchMoveSpeed = tune.real("rocket.failLaunchMoveSpeed");
    rocket.failTopYPosition = tune.real("rocket.failTopYPosition");
    rocket.failBottomYPosition = tune.real("rocket.failBottomYPosition");
    rocket.fallDownSpeed = tune.real("rocket.fallDownSpeed");
    // The link runs both ways: the game controller was given this rocket controller above.
    rocket.gameController = &game;

    silo.updateInterval = tune.real("silo.updateInterval");
    silo.rocketController = &rocket;

    // ---- Sound
    GameObject& sound = kit::object(scene, "Sound");
    auto& soundController = sound.addComponent<SoundController>();
    // One name serves as both object name and clip. The loop flag also decides whether the sound
    // starts by itself, so the looping music plays once enabled and the one-shot sounds wait to be
    // played.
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
    // This camera has to carry the tag and the switching component, because the UI controller
    // fetches that component from it further down.
    groundCam.isMain = true;
    groundCam.orthographicSize = lay.real("world.mainCameraSize");
    groundCam.backgroundColor = lay.color("world.skyColor");
    groundCam.setSky(SkyKind::Ground);
    mainCamera.addComponent<SwitchBaseCameraTargets>();
    rocket.mainCamera = &mainCamera;

    GameObject& landScape = kit::object(scene, "landScape");
    // Only the ground hangs on this object. Base, silo and rocket are separate, so moving or
    // hiding the landscape leaves them alone.
    rocket.landScape = &landScape;
    kit::object(scene, "Ground", &landScape, lay.vec3("world.groundPosition"));

    GameObject& base = kit::object(scene, "LaunchBase", nullptr, lay.vec3("world.basePosition"));

    GameObject& siloObj = kit::object(scene, "Silo", nullptr, lay.vec3("world.siloPosition"));
    // The right side of an assignment is evaluated first, so the VisualSilo exists on the object
    // before the SiloDisplay is added.
    siloObj.addComponent<SiloDisplay>().silo = &siloObj.addComponent<VisualSilo>();

    GameObject& rocketObj = kit::object(scene, "Rocket", nullptr, lay.vec3("world.rocketPosition"));
    game.currentRocket = &rocketObj;
    rocketObj.addComponent<RocketFlame>();
    GameObject& rocketsParent = kit::object(scene, "rocketsParent", &rocketObj);
    // The rocket models get a parent of their own, apart from the flames and trails, so replacing
    // its children doesn't touch the effects.
    rocket.rocketsParent = &rocketsParent;
    const char* fxNames[] = {"BaseFXSmall", "BaseFXMedium", "BaseFXLarge"};
    const char* trailNames[] = {"ExtraTrailSmall", "ExtraTrailMedium", "ExtraTrailLarge"};
    // Index i means the same size in both lists: 0 small, 1 medium, 2 large. A new size needs an
    // entry in both name arrays and a higher loop limit. The effects are children of the rocket,
    // so they travel with it, and they start switched off.
    for (int i = 0; i < 3; ++i) {
        GameObject& f = kit::object(scene, fxNames[i], &rocketObj, lay.vec3("world.fireOffset"));
        f.addComponent<Effect>().kind = "fire";
        f.setActive(false);
        rocket.baseFXs.push_back(&f);
        GameObject& t = kit::object(scene, trailNames[i], &rocketObj, lay.vec3("world.trailOffset"));
        t.addComponent<Effect>().kind = "trail";
        t.setActive(false);
        rocket.baseExtraSmokes.push_back(&t);
    }

    // ---- Screens
    GameObject& canvas = kit::canvas(scene, "Canvas");
    auto& ui = controllers.addComponent<UIController>();
    ui.gameController = &game;
    silo.uiController = &ui;
    // Works only because the component was added to the camera above; otherwise this would store
    // null.
    ui.switchBaseCameraTargets = mainCamera.getComponent<SwitchBaseCameraTargets>();

    // The tap detector lies under everything else, so the screens' buttons stay reachable.
    Button& tap = kit::button(canvas, "tapDetector", {0, 0}, Canvas::referenceSize(), "", Color{0, 0, 0, 0}, nullptr);
    auto& doubleTap = tap.gameObject().addComponent<UIController_DoubleTap>();
    // Set after the button is made, because the component it calls sits on the button's own
    // object. The button is fully transparent and spans the whole screen, so it starts inactive
    // and takes no taps until it is switched on.
    tap.onClick = [&doubleTap] { doubleTap.tap(); };
    tap.gameObject().setActive(false);
    ui.tapDetector = &tap.gameObject();

    // In-game screen: the heads-up display and the launch controls.
    GameObject& inGame = kit::group(canvas, "inGameUI");
    ui.inGameUI = &inGame;
    // The layout is bound to the "hud" part of the file, so the names below are looked up inside
    // it.
    const kit::Layout hud(lay, "hud");
    ui.levelLabel = &kit::label(inGame, "levelLabel", hud.at("levelLabel"), hud.size("levelLabel"), "1", st.title,
                                st.accent, Label::Align::Center, true);
    ui.creditLabel = &kit::label(inGame, "creditLabel", hud.at("creditLabel"), hud.size("creditLabel"), "$0", st.large,
                                 st.text, Label::Align::Center, true);
    ui.levelBar = &kit::bar(inGame, "levelBar", hud.at("levelBar"), hud.size("levelBar"), st.barLevel);
    ui.rockFuelTankBar =
        &kit::bar(inGame, "rockFuelTankBar", hud.at("rockFuelTankBar"), hud.size("rockFuelTankBar"), st.barFuel);
    ui.siloBar = &kit::bar(inGame, "siloBar", hud.at("siloBar"), hud.size("siloBar"), st.barSilo);
    ui.fuelLabel = &kit::label(inGame, "fuelLabel", hud.at("fuelLabel"), hud.size("fuelLabel"), "", st.normal, st.text);
    ui.currentSiloLabel = &kit::label(inGame, "currentSiloLabel", hud.at("currentSiloLabel"),
                                      hud.size("currentSiloLabel"), "", st.normal, st.text, Label::Align::Right);
    ui.maxSiloLabel = &kit::label(inGame, "maxSiloLabel", hud.at("maxSiloLabel"), hud.size("maxSiloLabel"), "",
                                  st.normal, st.textDim, Label::Align::Left);

    const kit::Layout pad(lay, "launch");
    auto caption = [&lay](const std::string& name) { return lay.text("texts." + name); };
    Button& launchButton = kit::button(inGame, "launchButton", pad.at("launchButton"), pad.size("launchButton"),
                                       caption("launchButton"), st.buttonGood, [&ui] { ui.launchOnClick(); });
    ui.launchButton = &launchButton.gameObject();
    // Both controllers hold the same button object, so a change of its active state by one is seen
    // by the other.
    rocket.launchButton = &launchButton.gameObject();
    auto& slide = launchButton.gameObject().addComponent<AutoMovementPoints>();
    const Vec2 at = pad.at("launchButton");
    const Vec2 away = pad.pair("hiddenButtonOffset");
    const float slideSpeed = pad.number("hiddenButtonSpeed");
    // The path runs from the button's normal place to that place plus the offset: a button at (0,
    // -400) with an offset of (0, -300) ends at (0, -700). The lists of speeds and stopping
    // distances need one entry for each point.
    slide.localPositions = {Vec3{at.x, at.y, 0}, Vec3{at.x + away.x, at.y + away.y, 0}};
    slide.speeds = {slideSpeed, slideSpeed};
    slide.stoppingDistance = {1.0f, 1.0f};
    slide.onceOnly = true;
    // Starts disabled so that the button stays in place until the movement is switched on through
    // the pointer stored next.
    slide.setEnabled(false);
    ui.launchButtonMovement = &slide;

    // The gauge: a track with a marker; the marker's height is the gauge value.
    const float gaugeHeight = pad.number("gaugeHeight");
    const float gaugeWidth = pad.number("gaugeWidth");
    const float gaugeMax = tune.real("gauge.maxValue");
    const float gaugeMin = tune.real("gauge.minValue");
    // The range is a divisor below. Equal limits would divide by zero, and swapped ones would turn
    // the gauge upside down.
    if (!(gaugeMax > gaugeMin)) throw AssetError("assets/earth.json: key 'gauge': expected maxValue above minValue");
    GameObject& gaugeFrame = kit::group(inGame, "launchGauge", pad.at("launchGauge"));
    ui.launchGauge = &gaugeFrame;
    Sprite& track = kit::sprite(gaugeFrame, "launchGaugeTrack", {0, 0}, {gaugeWidth, gaugeHeight}, st.barBack);
    track.raycastTarget = false;
    // Marks the top fifth of the track: at a height of 400 the zone is centred at 160 and is 80
    // high, so it spans 120 to 200, and 200 is the track's upper edge. It is drawn from the
    // track's size alone.
    Sprite& bonusZone = kit::sprite(gaugeFrame, "launchGaugeBonusZone", {0, gaugeHeight * 0.4f},
                                    {gaugeWidth, gaugeHeight * 0.2f}, st.good);
    bonusZone.raycastTarget = false;
    ui.launchBarMask = &kit::group(gaugeFrame, "launchBarMask");
    // Gauge units map onto the track: the scale turns a value into canvas height.
    GameObject& gaugeSpace = kit::group(gaugeFrame, "launchGaugeSpace", {0, -gaugeHeight / 2});
    // With a track 400 high and a range of 0 to 100 the scale is 4. The space starts at the
    // track's lower edge, so a marker at 50 stands 200 above it, in the middle.
    gaugeSpace.transform().localScale = Vec3{1, gaugeHeight / (gaugeMax - gaugeMin), 1};
    // The thickness is divided by the same scale in advance, as the marker is stretched along with
    // its parent. A thickness of 8 becomes 8 * 100 / 400 = 2 gauge units, which the scale of 4
    // draws as 8 again.
    Sprite& marker = kit::sprite(gaugeSpace, "launchGaugeMarker", {0, 0},
                                 {gaugeWidth + pad.number("gaugeMarkerOverhang"),
                                  pad.number("gaugeMarkerThickness") * (gaugeMax - gaugeMin) / gaugeHeight},
                                 st.accent, Sprite::Shape::Rect);
    marker.raycastTarget = false;
    // The gauge component sits on the marker, inside the scaled space, so it can work in gauge
    // units and needs no track height.
    auto& gauge = marker.gameObject().addComponent<LaunchGauge>();
    gauge.minValue = gaugeMin;
    gauge.maxValue = gaugeMax;
    gauge.bonusThreadshold = tune.real("gauge.bonusThreadshold");
    gauge.failThreadshold = tune.real("gauge.failThreadshold");
    // The rocket controller gets the marker, which carries the gauge component, whereas the UI
    // controller's launchGauge is the frame around the whole gauge.
    rocket.launchGauge = &marker.gameObject();

    Button& upgrade = kit::button(inGame, "upgradeButton", pad.at("upgradeButton"), pad.size("upgradeButton"),
                                  caption("upgradeButton"), st.button, [&ui] { ui.upgradeOnClick(); });
    rocket.upgradeButton = &upgrade.gameObject();
    // The rocket overview is for the pad: it hides once the rocket has launched.
    GameObject& padOnly = kit::group(inGame, "padOnlyButtons");
    // The component sits on the outer group and is given the inner one to hide, so it stays active
    // itself when the contents go.
    padOnly.addComponent<HideOnLaunch>().allContents = &kit::group(padOnly, "padOnlyButtonsContents");
    // The contents are found again by name and dereferenced without a check, so this text has to
    // match the one in the line above.
    kit::button(*padOnly.child("padOnlyButtonsContents"), "showRocketUI", pad.at("showRocketUI"),
                pad.size("showRocketUI"), caption("showRocketUI"), st.button, [&ui] { ui.showRocketUI(); });
    kit::button(inGame, "showSettingsUI", pad.at("showSettingsUI"), pad.size("showSettingsUI"),
                caption("showSettingsUI"), st.button, [&ui] { ui.showSettingsUI(); });
    Button& notEnough =
        kit::button(inGame, "notEnoughFuelButton", pad.at("notEnoughFuelButton"), pad.size("notEnoughFuelButton"),
                    caption("notEnoughFuelButton"), st.buttonBad, [&ui] { ui.showRefillUI(); });
    // Shares the in-game screen with the launch button but starts hidden, and leads to the refill
    // screen when shown and pressed.
    notEnough.gameObject().setActive(false);
    ui.notEnoughFuelButton = &notEnough.gameObject();

    // Listing the frame is enough: the track, bonus zone and marker are its children and disappear
    // with it.
    rocket.itemsToHideAfterLaunchFinished = {&gaugeFrame};


    ui.tutorialPanelsParent_1 = &kit::group(canvas, "tutorialPanelsParent_1");
    ui.tutorialPanelsParent_1->setActive(false);
    ui.screenFXParent = &kit::group(canvas, "screenFXParent");
    ui.screenFXParent->setActive(false);
    // Good launches share the parent of the screen effects. It starts inactive, so nothing under
    // it shows until it is switched on, even an effect that is active itself.
    ui.goodLaunchParent = ui.screenFXParent;
    const char* screenFxNames[] = {"cashCoin", "confetti_01", "confetti_02"};
    for (const char* n : screenFxNames) {
        GameObject& f = kit::group(*ui.screenFXParent, n);
        // The name serves as both object name and effect kind, so renaming one of these also
        // changes which effect is asked for.
        f.addComponent<Effect>().kind = n;
        f.setActive(false);
        // The list keeps the order of the names above, so index 0 is the coins and 1 and 2 are the
        // confetti.
        fx.screenFXs.push_back(&f);
    }
    ui.goodLaunchEffect = [](GameObject& root) {
        root.setName("goodLaunchFX");
        root.addComponent<Effect>().kind = "confetti";
    };

    // The values are matched by position, so their order has to follow the declaration of
    // EarthParts. The bundle is a local variable, so a handler that outlives this function must
    // not refer to the bundle itself.
    EarthParts parts{scene, tune, lay, controllers, canvas, game, rocket, silo, ui, fx,
                     mainCamera, base, rocketObj, rocketsParent};
    // The builders start only now because they receive the controllers, canvas and rocket objects
    // made above. Running them after the tap detector keeps that detector beneath what they add to
    // the canvas.
    earth::buildBaseAndCameras(parts);
    earth::buildOutcomeScreens(parts);
    earth::buildRocketScreens(parts);
    earth::buildUpgradeScreen(parts);
    earth::buildStoreScreen(parts);
    earth::buildOfflineScreen(parts);
    earth::buildDailyRewards(parts);
    earth::buildSettingsScreen(parts);
    earth::buildSaveScreen(parts);
    earth::buildObjectiveLabel(parts);
    earth::buildSpecialFuelScreen(parts);
    earth::buildTimeTravelScreen(parts);
    earth::buildTravel(parts);
    earth::buildNotifications(parts);
    earth::buildTimeServer(parts);
    earth::buildConsole(parts);
    earth::buildTutorial(parts);
    addReviewMoment(controllers);

    // Dialogs over every screen: a video that could not play, and the consent reminder.
    buildAdFailureDialog(canvas);
    // Has to stay after the builders: a screen added to the canvas later would lie over the
    // reminder.
    buildConsentWarning(canvas);
    buildSaveBanner(canvas);  // over every screen
}
