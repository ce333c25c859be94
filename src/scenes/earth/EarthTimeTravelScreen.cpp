/*
 * Builds the time travel part of the Earth scene: its button on the heads-up display, the screen
 * with three multiplier slots and four cycle steps, and the reward screen with its flying cash.
 * buildTimeTravelScreen reads and checks the controller's settings first, then runs the three
 * builders, which create the objects and store pointers to them in one UIController_TimeTravel.
 * Much of it starts hidden, and clicks go back to that controller, which holds the pointers needed
 * to show and hide the parts. Layout and texts come from time_travel.json.
 */
#include <string>
#include <vector>

#include "decoration/AutoDestroy.hpp"
#include "decoration/AutoMovement.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "platform/engine/VisualMask.hpp"
#include "platform/sdk/CollectEffect.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "state/DataController.hpp"
#include "ui/ScaleChange.hpp"
#include "ui/UIController.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

const AssetFile& file() {
    return AssetLoader::current().file("time_travel.json");
}

[[noreturn]] void bad(const std::string& key, const std::string& expected) { file().fail(key, expected); }

// The label is a child of the disc, so moving or hiding the disc takes the text with it. The
// caller gets the label, since the text is what changes.
Label& badge(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color, const std::string& text) {
    const Style& st = Style::get();
    Sprite& disc = kit::sprite(parent, name + "Disc", at, size, color, Sprite::Shape::Circle);
    disc.raycastTarget = false;
    return kit::label(disc.gameObject(), name, {0, 0}, size, text, st.small, st.text, Label::Align::Center, true);
}

// Hands back the object it was given, so a part can be created, hidden and stored in one
// expression.
GameObject& hidden(GameObject& g) {
    g.setActive(false);
    return g;
}

void buildButton(EarthParts& parts, UIController_TimeTravel& tt) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("button." + key); };
    const kit::Layout lay(f, "button");

    Button& button = kit::button(*parts.ui.inGameUI, "timeTravelButton", at("position"), at("size"), "", st.buttonVideo,
                                 [&tt] { tt.timeTravelButtonOnClick(); });
    GameObject& b = button.gameObject();
    tt.timeTravelButton = &b;
    const float iconSize = f.real("button.iconSize");
    Sprite& icon = kit::sprite(b, "timeTravelIcon", {0, 0}, {iconSize, iconSize}, st.accent, Sprite::Shape::Rect);
    icon.image = "star";
    icon.raycastTarget = false;

    GameObject& usage = hidden(kit::group(b, "usageGroup"));
    tt.usageCountLabel = &badge(usage, "usageCountLabel", at("badge"), at("badgeSize"), st.buttonBad, "");
    GameObject& coolDown = hidden(kit::group(b, "TTButtonCoolDownGroup"));
    tt.TTButtonCoolDownLabel = &kit::label(coolDown, "TTButtonCoolDownLabel", lay.at("countDown"),
                                           lay.size("countDown"), "", st.small, st.text, Label::Align::Center, true);
    tt.usageGroup = &usage;
    tt.TTButtonCoolDownGroup = &coolDown;
}

// The bar that shows the performance bonus: a track (it clips) with a fill
// whose top is the bar's local height, in bar units from the track's bottom.
void buildPerformanceBar(GameObject& panel, UIController_TimeTravel& tt) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    const Vec2 trackSize = f.vec2("screen.barTrackSize");
    const float units = f.real("screen.barUnits");
    // Refuses NaN as well as small values. With 3 units on a track 150 high, one unit is 50 high,
    // so the top height of 2.972 comes to 148.6 and still fits in the track.
    if (!(units >= 2.972f)) bad("screen.barUnits", "at least 2.972, the bar's top height");

    Sprite& track = kit::sprite(panel, "performanceBarTrack", f.vec2("screen.barTrack"), trackSize, st.barBack);
    track.raycastTarget = false;
    track.gameObject().addComponent<VisualMask>();
    // The origin is moved from the track's centre to its bottom edge, and the y scale turns bar
    // units into track height, so the bar's local y can be set in units whatever size the track
    // has.
    GameObject& space = kit::group(track.gameObject(), "performanceBarSpace", {0, -trackSize.y / 2});
    space.transform().localScale = Vec3{1, trackSize.y / units, 1};
    GameObject& bar = kit::group(space, "performanceBar");
    // The fill hangs below the bar's origin, so its top edge is at the bar's y. At y 0 it lies
    // wholly under the track and is clipped away; with 3 units, y 1.5 fills the lower half.
    Sprite& fill = kit::sprite(bar, "performanceBarFill", {0, -units / 2}, {trackSize.x, units}, st.good, Sprite::Shape::Rect);
    fill.raycastTarget = false;
    tt.performanceBar = &bar;
    // A child of the bar placed at its origin, so it stays at the top edge of the fill as the bar
    // moves.
    tt.performanceBarFXPosition = &kit::group(bar, "performanceBarFXPosition");

    const float sparkleSeconds = f.real("controller.sparkleSeconds");
    const Vec2 sparkleSize = f.vec2("sparkle.size");
    const float sparkleRise = f.real("sparkle.rise");
    // Dresses an object supplied by the caller as a rising star that removes itself. The settings
    // are captured by value, because the controller can call this long after these locals are
    // gone.
    tt.sparkleFX = [sparkleSeconds, sparkleSize, sparkleRise](GameObject& root) {
        root.setName("performanceSparkle");
        Sprite& s = root.addComponent<Sprite>();
        s.size = sparkleSize;
        s.image = "star";
        s.color = Color{1, 0.95f, 0.5f, 1};
        auto& rise = root.addComponent<AutoMovement>();
        rise.movement = Vec3{0, sparkleRise, 0};
        root.addComponent<AutoDestroy>().destroyAfter = sparkleSeconds;
    };
}

// Ties one slot to the controller fields its objects are stored in, so one loop can build the
// three slots. lock and blocker are null for x5, which has no lock; the loop tests lock alone, so
// a slot with a lock needs a blocker too.
struct Slot {
    const char* suffix;
    GameObject** video;
    GameObject** claimed;
    GameObject** lock;
    Label** earn;
    Label** icon;
    Label** blocker;
    void (UIController_TimeTravel::*onClick)();
};

void buildScreen(EarthParts& parts, UIController_TimeTravel& tt) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("screen." + key); };
    auto text = [&f](const std::string& key) { return f.text("texts." + key); };
    const kit::Layout lay(f, "screen");

    GameObject& screen = hidden(kit::group(parts.canvas, "timeTravelUI"));
    kit::sprite(screen, "timeTravelUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(screen, "timeTravelUIPanel", {0, 0}, at("panelSize"), st.panel).gameObject();
    tt.timeTravelUI = &screen;

    kit::label(panel, "timeTravelTitle", lay.at("title"), lay.size("title"), text("title"), st.title, st.accent,
               Label::Align::Center, true);
    tt.launchPerformanceTitle =
        &kit::label(panel, "launchPerformanceTitle", lay.at("performanceTitle"), lay.size("performanceTitle"),
                    text("performanceTitle"), st.small, st.textDim);
    buildPerformanceBar(panel, tt);
    kit::label(panel, "increaseObjectiveCaption", lay.at("objectiveCaption"), lay.size("objectiveCaption"),
               text("objectiveCaption"), st.small, st.textDim);
    tt.increaseObjective = &kit::label(panel, "increaseObjective", lay.at("objective"), lay.size("objective"), "",
                                       st.small, st.text, Label::Align::Center, true);

    const std::vector<std::string> captions = f.texts("texts.slots");
    const std::vector<double> slotY = f.numbers("screen.slotY");
    // Exact counts are needed: the loop reads indexes 0 to 2 of both lists, and the covers and
    // their labels read slotY again.
    if (captions.size() != 3) bad("texts.slots", "three slot captions");
    if (slotY.size() != 3) bad("screen.slotY", "three heights");
    const float slotX = f.real("screen.slotX");
    const Vec2 slotSize = f.vec2("screen.slotSize");
    const Slot slots[3] = {
        {"x5", &tt.RV_x5, &tt.claimed_x5, nullptr, &tt.earn_x5_Label, &tt.iconLabel_x5, nullptr,
         &UIController_TimeTravel::RVx5_OnClick},
        {"x10", &tt.RV_x10, &tt.claimed_x10, &tt.lock_x10, &tt.earn_x10_Label, &tt.iconLabel_x10, &tt.blocker_x10,
         &UIController_TimeTravel::RVx10_OnClick},
        {"x40", &tt.RV_x40, &tt.claimed_x40, &tt.lock_x40, &tt.earn_x40_Label, &tt.iconLabel_x40, &tt.blocker_x40,
         &UIController_TimeTravel::RVx40_OnClick},
    };
    GameObject& slotsRoot = kit::group(panel, "timeTravelSlots", {slotX, 0});
    const kit::Layout slot = lay.in("slot");
    const Vec2 iconAt = slot.at("iconLabel"), earnAt = slot.at("earn"), buttonFromRight = slot.at("button");
    const Vec2 buttonSize = slot.size("button");
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        const std::string sfx = s.suffix;
        GameObject& row = kit::sprite(slotsRoot, "slot_" + sfx, {0, static_cast<float>(slotY[i])}, slotSize, st.barBack)
                              .gameObject();
        // Label offsets are measured from the row's left edge and the button's from its right
        // edge. With a slot 600 wide, an icon offset of 60 gives x -240 and a button offset of -90
        // gives x 210.
        const float left = -slotSize.x / 2, right = slotSize.x / 2;
        *s.icon = &kit::label(row, "iconLabel_" + sfx, {left + iconAt.x, iconAt.y}, slot.size("iconLabel"), captions[i],
                              st.title, st.accent, Label::Align::Center, true);
        *s.earn = &kit::label(row, "earn_" + sfx + "_Label", {left + earnAt.x, earnAt.y}, slot.size("earn"), "",
                              st.normal, st.text, Label::Align::Center, true);
        const Vec2 buttonAt{right + buttonFromRight.x, buttonFromRight.y};
        UIController_TimeTravel* self = &tt;
        auto click = s.onClick;
        *s.video = &hidden(kit::button(row, "RV_" + sfx, buttonAt, buttonSize, text("watch"), st.buttonVideo,
                                       [self, click] { (self->*click)(); })
                               .gameObject());
        // The video button, this mark and the lock share buttonAt and would overlap, so they start
        // hidden and at most one should be shown at a time.
        GameObject& claimed = hidden(kit::group(row, "claimed_" + sfx, buttonAt));
        kit::label(claimed, "claimedLabel_" + sfx, {0, 0}, buttonSize, text("claimed"), st.normal, st.good,
                   Label::Align::Center, true);
        *s.claimed = &claimed;
        if (s.lock) {
            GameObject& lock = hidden(kit::group(row, "lock_" + sfx, buttonAt));
            Sprite& padlock = kit::sprite(lock, "lockIcon_" + sfx, slot.at("lockIcon"), slot.size("lockIcon"),
                                          st.textDim, Sprite::Shape::Rect);
            padlock.image = "lock";
            padlock.raycastTarget = false;
            *s.blocker = &kit::label(lock, "blocker_" + sfx, slot.at("blocker"), slot.size("blocker"),
                                     text("blocker_" + sfx), st.small * 0.8f, st.textDim);
            *s.lock = &lock;
        }
        if (i == 0) {
            // The tutorial's free first time travel sits where the x5 video button does.
            // One free x5 that does not count as watched.
            tt.RV_x5_FREE = &hidden(kit::button(row, "RV_x5_FREE", buttonAt, buttonSize, text("free"), st.buttonGood, [self] {
                                        // The count is cleared after RVx5_Continue, so whatever
                                        // that call leaves in it is dropped; the other order would
                                        // let it stand. The free button then hides itself.
                                        self->RVx5_Continue();
                                        DataController::TT_RV_WatchCount = 0;
                                        // Read through the controller because the field is
                                        // assigned after this handler has been created.
                                        if (self->RV_x5_FREE) self->RV_x5_FREE->setActive(false);
                                    }).gameObject());
        }
    }
    tt.x40_RV_WatchCount = &kit::label(panel, "x40_RV_WatchCount", lay.at("x40Progress"), lay.size("x40Progress"),
                                       "0/2 completed", st.small, st.textDim);

    // The cycle's four steps.
    const float spacing = f.real("screen.stepSpacing");
    GameObject& steps = kit::group(panel, "timeTravelSteps", at("steps"));
    for (int i = 0; i < 4; ++i) {
        // Centres the four steps on the group: with a spacing of 80 they stand at x -120, -40, 40
        // and 120.
        const float x = (static_cast<float>(i) - 1.5f) * spacing;
        // Three discs share each step's place: a glow, a plain disc that is left on, and a lit
        // disc. Glow and lit disc start off.
        Sprite& bg = kit::sprite(steps, "BG_" + std::to_string(i), {x, 0}, lay.size("stepGlow"),
                                 Color{1, 0.8f, 0.2f, 0.35f}, Sprite::Shape::Circle);
        bg.raycastTarget = false;
        kit::sprite(steps, "step_" + std::to_string(i), {x, 0}, lay.size("step"), st.barBack, Sprite::Shape::Circle)
            .raycastTarget = false;
        Sprite& lit = kit::sprite(steps, "vBar_" + std::to_string(i), {x, 0}, lay.size("stepLit"), st.accent,
                                  Sprite::Shape::Circle);
        lit.raycastTarget = false;
        bg.gameObject().setActive(false);
        lit.gameObject().setActive(false);
        // Pushed in step order, so BGs[i] and vBars[i] belong to step i.
        tt.BGs.push_back(&bg.gameObject());
        tt.vBars.push_back(&lit.gameObject());
    }

    // Over the slots: the cool-down, or the wait for the clock and a video.
    auto cover = [&](const std::string& name) -> GameObject& {
        GameObject& g = hidden(kit::group(slotsRoot, name));
        const float top = static_cast<float>(slotY[0]) + slotSize.y / 2;
        const float bottom = static_cast<float>(slotY[2]) - slotSize.y / 2;
        const float margin = lay.number("coverMargin");
        kit::sprite(g, name + "Panel", {0, (top + bottom) / 2}, {slotSize.x + 2 * margin, top - bottom + 2 * margin},
                    st.panel)
            .raycastTarget = true;
        return g;
    };
    GameObject& coolDown = cover("onCoolDownGroup");
    tt.coolDownGroupLabel =
        &kit::label(coolDown, "coolDownGroupLabel", {0, static_cast<float>(slotY[1])}, lay.size("coolDownGroupLabel"),
                    "", st.large, st.text, Label::Align::Center, true);
    GameObject& connecting = cover("connectingGroup");
    kit::label(connecting, "connectingLabel", {0, static_cast<float>(slotY[1])}, lay.size("connectingLabel"),
               text("connecting"), st.large, st.textDim);
    tt.onCoolDownGroup = &coolDown;
    tt.connectingGroup = &connecting;

    kit::button(panel, "closeTimeTravelUI", at("close"), st.panelButtonSize, text("close"), st.button,
                [&tt] { tt.closeTimeTravelUI(); });
}

void buildReward(EarthParts& parts, UIController_TimeTravel& tt) {
    const Style& st = Style::get();
    const AssetFile& f = file();
    auto at = [&f](const std::string& key) { return f.vec2("reward." + key); };
    const kit::Layout lay(f, "reward");

    GameObject& screen = hidden(kit::group(parts.canvas, "TTRewardUI"));
    kit::sprite(screen, "TTRewardUIShade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    GameObject& panel = kit::sprite(screen, "TTRewardUIPanel", {0, 0}, at("panelSize"), st.panel).gameObject();
    tt.TTRewardUI = &screen;

    kit::label(panel, "TTRewardTitle", lay.at("title"), lay.size("title"), f.text("texts.rewardTitle"), st.title,
               st.accent, Label::Align::Center, true);
    tt.rewardUICountLabel = &kit::label(panel, "rewardUICountLabel", lay.at("count"), lay.size("count"), "", st.large,
                                        st.text, Label::Align::Center, true);
    GameObject& rockets = kit::group(panel, "TTRocketsParent", at("rockets"));
    auto& pop = rockets.addComponent<ScaleChange>();
    pop.speedToMax = f.real("reward.rocketsPop.speedToMax");
    pop.speedToNormal = f.real("reward.rocketsPop.speedToNormal");
    earth::addRocketPictures(rockets, at("rocketsSize"));
    tt.rocketsParent = &rockets;
    tt.rewardUIAmountLabel = &kit::label(panel, "rewardUIAmountLabel", lay.at("amount"), lay.size("amount"), "",
                                         st.title, st.good, Label::Align::Center, true);
    kit::button(panel, "collectionOnClick", at("collect"), st.panelButtonSize, f.text("texts.collect"), st.buttonGood,
                [&tt] { tt.collectionOnClick(); });

    // The cash icons fly from the amount to the cash counter at the top.
    GameObject& effect = kit::group(parts.canvas, "timeTravelCollectEffect");
    tt.cec = &effect.addComponent<CollectEffect>();
    // This is a position inside the panel; it serves as the start on the canvas because the panel
    // is centred at (0, 0).
    tt.cecStart = lay.at("amount");
    // Without a credit label cecEnd keeps its initial value. The label's centre is read once, so
    // it has to be in its final place by now.
    if (parts.ui.creditLabel) {
        const Rect r = parts.ui.creditLabel->canvasRect();
        tt.cecEnd = r.center;
    }
}

}  // namespace

void earth::buildTimeTravelScreen(EarthParts& parts) {
    const AssetFile& f = file();
    auto& tt = parts.controllers.addComponent<UIController_TimeTravel>();
    tt.updateInterval = f.real("controller.updateInterval");
    tt.FXMoneyCount = f.integer("controller.FXMoneyCount");
    tt.barMoveSpeed = f.real("controller.barMoveSpeed");
    tt.sparkleInterval = f.real("controller.sparkleInterval");
    // These checks run before the builders, so a bad value here stops the work before any screen
    // object is made. The negated comparisons refuse NaN too.
    if (!(tt.updateInterval > 0)) bad("controller.updateInterval", "a positive number of seconds");
    if (tt.FXMoneyCount < 1 || tt.FXMoneyCount > 100) bad("controller.FXMoneyCount", "a count from 1 to 100");
    if (!(tt.barMoveSpeed > 0)) bad("controller.barMoveSpeed", "a positive speed");
    if (!(tt.sparkleInterval > 0)) bad("controller.sparkleInterval", "a positive number of seconds");

    buildButton(parts, tt);
    buildScreen(parts, tt);
    buildReward(parts, tt);
    // A name with no match is skipped, so these three have to be under inGameUI already if they
    // are to be in the list.
    for (const char* name : {"upgradeButton", "padOnlyButtons", "showSettingsUI"}) {
        if (GameObject* obj = parts.ui.inGameUI->child(name)) tt.objectsToHide.push_back(obj);
    }
}
