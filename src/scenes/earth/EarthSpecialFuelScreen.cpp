/*
 * Builds the special-fuel button on the in-game screen, the special-fuel screen and the looks of a
 * boosted flight. buildSpecialFuelScreen first adds UIController_SpecialFuel and loads and checks
 * its numbers, because buildScreen sizes the gauge from them; the three builders then follow.
 * Button and screen each carry a set of state groups that start hidden and whose pointers go to
 * the controller. The flight looks belong to UIController_DoubleTap instead and are left out when
 * the tap detector has none. ui.inGameUI must exist before any of this runs.
 */
#include <string>

#include "decoration/AutoMovementPoints.hpp"
#include "economy/SpecialFuelReserveEnable.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_DoubleTap.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

const AssetFile& file() {
    return AssetLoader::current().file("special_fuel.json");
}

// Relies on AssetFile::fail not coming back: returning from a [[noreturn]] function is undefined
// behaviour.
[[noreturn]] void bad(const std::string& key, const std::string& expected) { file().fail(key, expected); }

// A round badge with a number or a word on it, on a button's corner.
Label& badge(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color, const std::string& text) {
    const Style& st = Style::get();
    Sprite& disc = kit::sprite(parent, name + "Disc", at, size, color, Sprite::Shape::Circle);
    disc.raycastTarget = false;
    // The label is a child of the disc, centred and of equal size, so the two move together. It is
    // returned for badges whose text changes later.
    return kit::label(disc.gameObject(), name, {0, 0}, size, text, st.small, st.text, Label::Align::Center, true);
}

// Builds the button with its icon and three groups for its states: uses left, free fill and
// countdown.
void buildButton(EarthParts& parts, UIController_SpecialFuel& sf) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("button." + key); };
    const kit::Layout lay(f, "button");

    Button& button = kit::button(*parts.ui.inGameUI, "specialFuelButton", at("position"), at("size"),
                                 f.text("texts.button"), st.button, [&sf] { sf.specialFuelButtonOnClick(); });
    GameObject& b = button.gameObject();
    sf.specialFuelButton = &b;

    // The icon shakes once the reserve holds fuel.
    const float iconSize = f.real("button.iconSize");
    Sprite& icon = kit::sprite(b, "specialFuelIcon", {0, 0}, {iconSize, iconSize}, st.barFuel, Sprite::Shape::Rect);
    icon.image = "fuel";
    icon.raycastTarget = false;
    // The shake runs between two points either side of the icon's centre: iconShake 4 gives x -4
    // and 4. Positions, speeds and stopping distances are matched by index, so the three lists
    // must stay equally long.
    auto& shake = icon.gameObject().addComponent<AutoMovementPoints>();
    const float amount = f.real("button.iconShake");
    const float speed = f.real("button.iconShakeSpeed");
    // A speed of 0 would never reach the next point. A shake of 0 is allowed and simply keeps the
    // icon still.
    if (!(amount >= 0 && speed > 0)) bad("button.iconShakeSpeed", "a positive speed and a shake of 0 or more");
    shake.localPositions = {Vec3{-amount, 0, 0}, Vec3{amount, 0, 0}};
    shake.speeds = {speed, speed};
    shake.stoppingDistance = {0.01f, 0.01f};
    // Starts disabled and is listed in objectsToEnable below, which leaves the switching on to
    // SpecialFuelReserveEnable. That component sits on the button, not on the icon it controls.
    shake.setEnabled(false);
    auto& enable = b.addComponent<SpecialFuelReserveEnable>();
    enable.updateInterval = f.real("controller.iconShakeInterval");
    enable.objectsToEnable = {&shake};

    GameObject& usage = kit::group(b, "sfButtonUsageGroup");
    // The count is blank for now and its label is kept. The free badge below has fixed wording, so
    // its label is not stored.
    sf.sfButtonUsageLeftLabel = &badge(usage, "sfButtonUsageLeftLabel", at("badge"), at("badgeSize"), st.buttonBad, "");
    GameObject& freeFill = kit::group(b, "sfButtonFreeFillGroup");
    // Sits in the same corner as the count but 1.3 times as large: a badge of 40 x 40 becomes 52 x
    // 52.
    badge(freeFill, "sfButtonFreeFillLabel", at("badge"), at("badgeSize") * 1.3f, st.buttonGood, f.text("texts.free"));
    GameObject& countDown = kit::group(b, "sfButtonCountDownGroup");
    sf.sfButtonCoolDownTimeLeftLabel =
        &kit::label(countDown, "sfButtonCoolDownTimeLeftLabel", lay.at("countDown"), lay.size("countDown"), "",
                    st.small, st.text, Label::Align::Center, true);
    sf.sfButtonUsageGroup = &usage;
    sf.sfButtonFreeFillGroup = &freeFill;
    sf.sfButtonCountDownGroup = &countDown;
    for (GameObject* g : {&usage, &freeFill, &countDown}) g->setActive(false);
}

// Builds the gauge and the five state groups. It reads fuelFullY and fuelEmptyY from the
// controller, so those must be loaded before the call.
void buildScreen(EarthParts& parts, UIController_SpecialFuel& sf) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("screen." + key); };
    auto text = [&f](const std::string& key) { return f.text("texts." + key); };
    const kit::Layout lay(f, "screen");

    GameObject& screen = kit::group(parts.canvas, "specialFuelUI");
    kit::sprite(screen, "specialFuelUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(screen, "specialFuelUIPanel", {0, 0}, at("panelSize"), st.panel).gameObject();
    screen.setActive(false);
    sf.specialFuelUI = &screen;

    kit::label(panel, "specialFuelTitle", lay.at("title"), lay.size("title"), text("title"), st.title, st.accent,
               Label::Align::Center, true);
    kit::label(panel, "specialFuelDescription", lay.at("description"), lay.size("description"), text("description"),
               st.normal, st.text);

    // The reserve's gauge: a track with a fill that grows from its bottom.
    const Vec2 gaugeSize = at("gaugeSize");
    // The fill can be as tall as fuelFullY, so a shorter track is refused.
    if (!(gaugeSize.y >= static_cast<float>(sf.fuelFullY))) bad("screen.gaugeSize", "a height of at least fuelFullY");
    Sprite& track = kit::sprite(panel, "specialFuelGauge", at("gauge"), gaugeSize, st.barBack);
    track.raycastTarget = false;
    const float inset = lay.number("gaugeInset");
    const float inner = gaugeSize.x - 2 * inset;
    // A sprite is placed by its centre, so half the fill's height is added to keep its lower edge
    // at the inset. With a gauge 300 high, inset 10 and fuelEmptyY 20, the centre is -150 + 10 +
    // 10 = -130 and the fill covers -140 to -120. Code that changes the height has to move the
    // centre by half the change, or the bottom edge will shift.
    Sprite& fuel = kit::sprite(track.gameObject(), "specialFuelSprite",
                               {0, -gaugeSize.y / 2 + inset + static_cast<float>(sf.fuelEmptyY) / 2},
                               {inner, static_cast<float>(sf.fuelEmptyY)}, st.barFuel);
    fuel.raycastTarget = false;
    sf.specialFuelSprite = &fuel;

    const Vec2 stateAt = at("state");
    const Vec2 stateSize = at("stateSize");
    // All the states share one spot on the panel and start hidden. They would overlap if two were
    // active together.
    auto state = [&](const std::string& name) -> GameObject& {
        GameObject& g = kit::group(panel, name, stateAt);
        g.setActive(false);
        return g;
    };
    GameObject& noClock = state("internetRequiredGroup");
    kit::label(noClock, "internetRequiredLabel", {0, 0}, stateSize, text("internetRequired"), st.normal, st.textDim);
    GameObject& freeFill = state("sfUIFreeFillGroup");
    kit::button(freeFill, "freeFillOnClick", {0, 0}, st.panelButtonSize, text("freeFill"), st.buttonGood,
                [&sf] { sf.freeFillOnClick(); });
    GameObject& full = state("sfFullGroup");
    kit::label(full, "sfFullLabel", {0, 0}, stateSize, text("full"), st.normal, st.good, Label::Align::Center, true);
    GameObject& coolDown = state("sfUICountDownGroup");
    kit::label(coolDown, "sfUICountDownCaption", lay, text("coolDownCaption"), st.small, st.textDim);
    sf.onCoolDownTimeLeftLabel =
        &kit::label(coolDown, "onCoolDownTimeLeftLabel", lay, "", st.large, st.text, Label::Align::Center, true);
    GameObject& video = state("RVButtonGroup");
    kit::button(video, "specialFuelRVWatch", {0, 0}, st.panelButtonSize, text("video"), st.buttonVideo,
                [&sf] { sf.specialFuelRVWatch(); });
    // The layout gives this position relative to the panel, but the label hangs on a group already
    // moved to stateAt, so that offset is taken off: "remaining" at y -120 with the state at y -60
    // gives a local y of -60.
    sf.remainingCountLabel = &kit::label(video, "remainingCountLabel", lay.at("remaining") - stateAt,
                                         lay.size("remaining"), "", st.normal, st.textDim);
    sf.internetRequiredGroup = &noClock;
    sf.sfUIFreeFillGroup = &freeFill;
    sf.sfFullGroup = &full;
    sf.sfUICountDownGroup = &coolDown;
    sf.RVButtonGroup = &video;

    kit::button(panel, "closeSpecialFuelUI", at("close"), st.panelButtonSize, text("close"), st.button,
                [&sf] { sf.closeSpecialFuelUI(); });
}

// The flight screen's looks: a hint while a boost is possible, and a glowing
// frame with a shaking camera once the special fuel burns.
void buildFlightLooks(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    GameObject* detector = parts.ui.tapDetector;
    auto* doubleTap = detector ? detector->getComponent<UIController_DoubleTap>() : nullptr;
    // Without a double-tap controller there is nothing to switch the looks, so the frames and the
    // camera shake are all skipped.
    if (!doubleTap) return;

    // This frame stays active while boosterFrame starts hidden. The hint inside it has its own
    // switch, so it can be off during a normal flight.
    GameObject& normal = kit::group(*detector, "normalFrame");
    const kit::Layout lay(f, "flight");
    Label& hint = kit::label(normal, "boostHint", lay.at("hint"), lay.size("hint"), f.text("flight.hintText"), st.large,
                             st.accent, Label::Align::Center, true);
    hint.gameObject().setActive(false);
    doubleTap->boostHint = &hint.gameObject();

    GameObject& boosted = kit::group(*detector, "boosterFrame");
    // Four bars lie just inside the edges of the reference canvas. For an area of 1000 x 600 and a
    // thickness of 20, the top bar is centred at y 290 and covers 280 to 300, and the left one is
    // centred at x -490. Each bar runs the full length of its edge, so they overlap in the
    // corners.
    const float t = f.real("flight.frameThickness");
    Color glow = st.barFuel;
    glow.a = 0.7f;
    const Vec2 area = Canvas::referenceSize();
    for (auto [name, pos, size] : {std::tuple{"boosterFrameTop", Vec2{0, area.y / 2 - t / 2}, Vec2{area.x, t}},
                                   std::tuple{"boosterFrameBottom", Vec2{0, -area.y / 2 + t / 2}, Vec2{area.x, t}},
                                   std::tuple{"boosterFrameLeft", Vec2{-area.x / 2 + t / 2, 0}, Vec2{t, area.y}},
                                   std::tuple{"boosterFrameRight", Vec2{area.x / 2 - t / 2, 0}, Vec2{t, area.y}}}) {
        // The frame lies over the tap detector and must not catch the taps meant for it.
        kit::sprite(boosted, name, pos, size, glow, Sprite::Shape::Rect).raycastTarget = false;
    }
    kit::label(boosted, "boostedLabel", lay.at("boosted"), lay.size("boosted"), f.text("flight.boostedText"), st.title,
               st.barFuel, Label::Align::Center, true);
    boosted.setActive(false);
    doubleTap->normalFrames = {&normal};
    doubleTap->boosterFrames = {&boosted};

    // The rocket camera shakes between two points beside it once the boost starts.
    if (GameObject* rig = parts.rocketObject.child("RocketCamera")) {
        auto& amp = rig->addComponent<AutoMovementPoints>();
        const float speed = f.real("flight.cameraShakeSpeed");
        if (!(speed > 0)) bad("flight.cameraShakeSpeed", "a positive speed");
        amp.speeds = {speed, speed};
        amp.stoppingDistance = {0.001f, 0.001f};
        // Stays off until the boost. Speeds and stopping distances are set here but localPositions
        // is not, and doubleTap receives both the camera and this component.
        amp.setEnabled(false);
        doubleTap->rocketCamera = rig;
        doubleTap->amp = &amp;
    }
}

}  // namespace

void earth::buildSpecialFuelScreen(EarthParts& parts) {
    const AssetFile& f = file();
    auto& sf = parts.controllers.addComponent<UIController_SpecialFuel>();
    sf.updateInterval = f.real("controller.updateInterval");
    sf.maxBoostPerDay = f.integer("controller.maxBoostPerDay");
    sf.fuelFullY = f.integer("controller.fuelFullY");
    sf.fuelEmptyY = f.integer("controller.fuelEmptyY");
    if (!(sf.updateInterval > 0)) bad("controller.updateInterval", "a positive number of seconds");
    if (sf.maxBoostPerDay < 1) bad("controller.maxBoostPerDay", "at least 1");
    // The order 0 < fuelEmptyY < fuelFullY leaves a visible strip in an empty gauge and room to
    // grow: 20 and 200 pass, while 0 or two equal heights throw.
    if (!(0 < sf.fuelEmptyY && sf.fuelEmptyY < sf.fuelFullY)) bad("controller.fuelEmptyY", "a height from 1 to below fuelFullY");

    // Runs after the checks, so a bad number throws before any of the button or screen is built.
    buildButton(parts, sf);
    buildScreen(parts, sf);
    buildFlightLooks(parts);
    // Collects what the controller hides on the in-game screen. Names that are not found are
    // skipped silently, so these objects must be built before this runs to be included.
    for (const char* name : {"upgradeButton", "padOnlyButtons", "showSettingsUI"}) {
        if (GameObject* obj = parts.ui.inGameUI->child(name)) sf.objectsToHide.push_back(obj);
    }
}
