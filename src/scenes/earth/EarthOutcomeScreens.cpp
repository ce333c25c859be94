/*
 * Builds the screens that end a launch or a boosted flight, taking their texts, positions and
 * sizes from outcome.json, and wires them to their controllers. A builder makes an inactive
 * full-size screen with a panel, creates the labels and buttons inside it, and leaves pointers to
 * the changing parts in a controller or in UIController. The level-up and out-of-fuel screens
 * share one set of rows, filled in through the common base class of their controllers. The
 * bad-launch and base-upgrade screens share a plain notice. Data that fails a check throws
 * AssetError during the build, before the player can open a screen.
 */
#include <string>
#include <vector>

#include "launch/UIController_BaseUpgradeRequired.hpp"
#include "launch/UIController_BoostResult.hpp"
#include "launch/UIController_GameOver.hpp"
#include "launch/UIController_LaunchEnded.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "scenes/SceneKit.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "ui/SlowCountDisplay.hpp"
#include "ui/UIController.hpp"
#include "platform/engine/AssetLoader.hpp"

namespace {

// Holds references, not copies, so a builder can keep `assets().outcome` after the temporary
// struct is gone: the reference is bound to the loader's file itself. With value members, those
// references would dangle.
struct OutcomeAssets {
    const AssetFile& outcome = AssetLoader::current().file("outcome.json");
    const AssetFile& rockets = AssetLoader::current().file("rockets.json");
};

OutcomeAssets assets() { return {}; }

// `count` non-empty texts.
std::vector<std::string> namedList(const AssetFile& file, const std::string& key, size_t count) {
    std::vector<std::string> list = file.texts(key);
    bool blank = false;
    for (const std::string& s : list) blank = blank || s.empty();
    // A count of 0 accepts one or more texts; any other count must match exactly. With count 5,
    // four names throw, and so do five names of which one is empty. With count 0, three names pass
    // and an empty list throws.
    if ((count != 0 && list.size() != count) || list.empty() || blank) {
        throw AssetError("assets/" + file.name() + ": key '" + key + "': expected " +
                         (count ? std::to_string(count) : std::string("one or more")) + " non-empty texts");
    }
    return list;
}

// A screen whose panel has its own size: a shade that takes every click under it
// and a panel. Inactive until opened.
GameObject& screenWithPanel(GameObject& canvas, const std::string& name, Vec2 panelSize) {
    // Returns the screen, not the panel: callers store the screen as the object to show, and get
    // the panel back through kit::panelOf to put their contents in it. The shade has the size of
    // the whole reference canvas, the panel the size the caller asks for, and both sit at the
    // screen's origin.
    const Style& st = Style::get();
    GameObject& screen = kit::group(canvas, name);
    kit::sprite(screen, name + "Shade", {0, 0}, Canvas::referenceSize(), st.shade, Sprite::Shape::Rect).raycastTarget = true;
    kit::sprite(screen, name + "Panel", {0, 0}, panelSize, st.panel);
    screen.setActive(false);
    return screen;
}

// The rows both outcome screens share: distance with its suffix and the record
// badge, the cash with the video that doubles it, collecting, and direct travel.
void buildLaunchEnded(EarthParts& parts, GameObject& panel, UIController_LaunchEnded& screen) {
    // Takes the base class of the two controllers, so the same code fills either one. Positions
    // come from launchEnded.layout whichever screen is being built, so the panel must have the
    // size that layout is meant for. That is why both callers size their panels with
    // launchEnded.panelSize.
    const Style& st = Style::get();
    const AssetFile& f = assets().outcome;
    UIController& ui = parts.ui;
    const kit::Layout lay(f, "launchEnded.layout");
    auto text = [&f](const std::string& key) { return f.text("launchEnded.texts." + key); };

    screen.uiController = &ui;
    // Names and scenes must both hold exactly five texts, so an index that is valid in one list is
    // valid in the other. A sixth name added without its scene stops the build.
    screen.destinationNames = namedList(f, "destinations.names", 5);
    screen.targetSceneNames = namedList(f, "destinations.scenes", 5);

    kit::label(panel, "distanceCaption", lay.at("distanceCaption"), lay.size("distanceCaption"),
               text("distanceCaption"), st.small, st.textDim);
    screen.travelledDistance =
        &kit::label(panel, "travelledDistance", lay.at("travelledDistance"), lay.size("travelledDistance"), "0",
                    st.large, st.text, Label::Align::Right, true);
    screen.travelledDistanceSuffix =
        &kit::label(panel, "travelledDistanceSuffix", lay.at("travelledDistanceSuffix"),
                    lay.size("travelledDistanceSuffix"), "", st.large, st.accent, Label::Align::Left, true);
    // The text is a child of the badge sprite, so one setActive on the sprite's object shows or
    // hides both. The controller gets that object, not the label, and the badge starts hidden.
    Sprite& record = kit::sprite(panel, "newRecord", lay.at("newRecord"), lay.size("newRecord"), st.buttonBad);
    record.raycastTarget = false;
    kit::label(record.gameObject(), "newRecordText", {0, 0}, lay.size("newRecord"), text("newRecord"), st.small,
               st.text, Label::Align::Center, true);
    record.gameObject().setActive(false);
    screen.newRecord = &record.gameObject();

    kit::label(panel, "moneyCaption", lay.at("moneyCaption"), lay.size("moneyCaption"), text("moneyCaption"), st.small,
               st.textDim);
    screen.moneyEarned = &kit::label(panel, "moneyEarned", lay.at("moneyEarned"), lay.size("moneyEarned"), "$0",
                                     st.title, st.accent, Label::Align::Center, true);

    // The video button's caption is the doubled cash ("Get $...").
    GameObject& watchAd = kit::group(panel, "watchAdGroup", lay.at("watchAdGroup"));
    // This size serves the button, its two half-height captions and the label that can take the
    // button's place. With a height of 100, the hint's centre is at +25 and the cash at -15 from
    // the button's middle, each in a box 50 high.
    const Vec2 adSize = lay.size("watchAdOnClick");
    // The handler refers to the controller itself, not to this function's parameter, so it works
    // after the build for as long as the component lives.
    Button& watch = kit::button(watchAd, "watchAdOnClick", {0, 0}, adSize, "", st.buttonVideo,
                                [&screen] { screen.watchAdOnClick(); });
    kit::label(watch.gameObject(), "watchAdHint", {0, adSize.y * 0.25f}, {adSize.x, adSize.y / 2}, text("watchAdHint"),
               st.small, st.textDim);
    screen.moneyEarnedDouble = &kit::label(watch.gameObject(), "moneyEarnedDouble", {0, -adSize.y * 0.15f},
                                           {adSize.x, adSize.y / 2}, "Get $0", st.normal, st.text, Label::Align::Center, true);
    screen.watchAdGroup = &watchAd;
    // Has the position and size of the video button but sits outside watchAdGroup, so the group
    // can be hidden and this label shown in the same spot. It starts hidden.
    Label& watched = kit::label(panel, "adWatchedLabel", lay.at("watchAdGroup"), adSize, text("adWatched"), st.large,
                                st.good, Label::Align::Center, true);
    watched.gameObject().setActive(false);
    screen.adWatchedLabel = &watched.gameObject();

    // Collecting continues to where the flight's distance leads: a landing or
    // colony it reached, else the launch base.
    kit::button(panel, "restartStageOnClick", lay.at("collect"), st.panelButtonSize, text("collect"), st.buttonGood,
                [&ui] { ui.restartStageOnClick(); });

    // The controller gets the objects of the previous, next and back buttons, so these can be
    // switched one by one inside the group. The travel button's object is not handed over, so it
    // comes and goes with the group, which starts hidden.
    GameObject& direct = kit::group(panel, "directDestionGroup", lay.at("directDestionGroup"));
    Button& previous = kit::button(direct, "previousButton", lay.at("previousButton"), lay.size("previousButton"),
                                   text("previousButton"), st.button, [&screen] { screen.previousOnClick(); });
    screen.destinationNameLabel =
        &kit::label(direct, "destinationNameLabel", lay.at("destinationNameLabel"), lay.size("destinationNameLabel"),
                    "", st.normal, st.text, Label::Align::Center, true);
    Button& next = kit::button(direct, "nextButton", lay.at("nextButton"), lay.size("nextButton"), text("nextButton"),
                               st.button, [&screen] { screen.nextOnClick(); });
    kit::button(direct, "gotoDestinationOnClick", lay.at("gotoDestinationOnClick"), lay.size("gotoDestinationOnClick"),
                text("goToDestination"), st.buttonAccent, [&screen] { screen.gotoDestinationOnClick(); });
    Button& back =
        kit::button(direct, "backToLaunchButton", lay.at("backToLaunchButton"), lay.size("backToLaunchButton"),
                    text("backToLaunch"), st.button, [&screen] { screen.backToLaunchOnClick(); });
    direct.setActive(false);
    screen.directDestionGroup = &direct;
    screen.previousButton = &previous.gameObject();
    screen.nextButton = &next.gameObject();
    screen.backToLaunchButton = &back.gameObject();

    // A child of the panel, not of the direct-travel group, so it can show while that group is
    // hidden.
    Label& notice = kit::label(panel, "newDestinationReachedLabel", lay.at("newDestinationReachedLabel"),
                               lay.size("newDestinationReachedLabel"), text("newDestination"), st.normal, st.accent,
                               Label::Align::Center, true);
    notice.gameObject().setActive(false);
    screen.newDestinationReachedLabel = &notice.gameObject();
}

void buildLevelUp(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = assets().outcome;
    const kit::Layout lay(f, "levelUp.layout");
    auto text = [&f](const std::string& key) { return f.text("levelUp.texts." + key); };

    // The component goes on the shared controllers object, outside the screen, so switching the
    // screen off does not switch off its controller.
    auto& levelUp = parts.controllers.addComponent<UIController_LevelUp>();
    // The names also serve the new-rocket presentation and the rocket overview.
    levelUp.rocketNames = namedList(assets().rockets, "rocketNames", 0);

    GameObject& screen = screenWithPanel(parts.canvas, "levelUpUI", f.vec2("launchEnded.panelSize"));
    GameObject& panel = kit::panelOf(screen);
    parts.ui.levelUpUI = &screen;

    levelUp.title = &kit::label(panel, "title", lay.at("title"), lay.size("title"), text("title"), st.title, st.accent,
                                Label::Align::Center, true);
    levelUp.newRocketCaption =
        &kit::label(panel, "newRocketCaption", lay.at("newRocketCaption"), lay.size("newRocketCaption"),
                    text("newRocketCaption"), st.small, st.textDim);
    levelUp.newLabel = &kit::label(panel, "newLabel", lay.at("newLabel"), lay.size("newLabel"), text("newLabel"),
                                   st.small, st.bad, Label::Align::Center, true);
    levelUp.newRocketName = &kit::label(panel, "newRocketName", lay.at("newRocketName"), lay.size("newRocketName"), "",
                                        st.large, st.text, Label::Align::Center, true);
    // The rocket of the next level shows in UIRockets (the rocket screens), above this panel.

    const float countSpeed = f.real("levelUp.countSpeed");
    // Written as !(x > 0) so that NaN is refused along with zero and negative speeds; a test for
    // `<= 0` would let NaN through.
    if (!(countSpeed > 0)) throw AssetError("assets/outcome.json: key 'levelUp.countSpeed': expected a positive number");
    kit::label(panel, "fuelCaption", lay.at("fuelCaption"), lay.size("fuelCaption"), text("fuelCaption"), st.small,
               st.textDim);
    Label& fuelLabel =
        kit::label(panel, "fuel", lay.at("fuel"), lay.size("fuel"), "", st.large, st.text, Label::Align::Center, true);
    // The counter is a component on the label's own object. The controller keeps the counter, not
    // the label, so new values are given to the counter. The speed label below works the same way,
    // with the same count speed.
    levelUp.fuel = &fuelLabel.gameObject().addComponent<SlowCountDisplay>();
    levelUp.fuel->speed = countSpeed;
    kit::label(panel, "speedCaption", lay.at("speedCaption"), lay.size("speedCaption"), text("speedCaption"), st.small,
               st.textDim);
    Label& speedLabel =
        kit::label(panel, "spd", lay.at("spd"), lay.size("spd"), "", st.large, st.text, Label::Align::Center, true);
    levelUp.spd = &speedLabel.gameObject().addComponent<SlowCountDisplay>();
    levelUp.spd->speed = countSpeed;

    buildLaunchEnded(parts, panel, levelUp);
}

void buildGameOver(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = assets().outcome;
    const kit::Layout lay(f, "gameOver.layout");

    auto& gameOver = parts.controllers.addComponent<UIController_GameOver>();
    GameObject& screen = screenWithPanel(parts.canvas, "gameOverUI", f.vec2("launchEnded.panelSize"));
    GameObject& panel = kit::panelOf(screen);
    parts.ui.gameOverUI = &screen;

    kit::label(panel, "gameOverTitle", lay.at("title"), lay.size("title"), f.text("gameOver.texts.title"), st.title,
               st.bad, Label::Align::Center, true);
    Sprite& icon =
        kit::sprite(panel, "gameOverIcon", lay.at("icon"), lay.size("icon"), st.barFuel, Sprite::Shape::Circle);
    icon.image = "fuel";
    icon.raycastTarget = false;
    Label& advice = kit::label(panel, "gameOverMessage", lay.at("message"), lay.size("message"),
                               f.text("gameOver.texts.message"), st.normal, st.text);

    buildLaunchEnded(parts, panel, gameOver);
    // shortFlightAdvice belongs to this screen alone, so it is set here and not with the shared
    // rows. Unlike the record badge, the advice is not switched off during the build.
    gameOver.shortFlightAdvice = &advice.gameObject();
}

void buildBoostResult(EarthParts& parts) {
    const Style& st = Style::get();
    const AssetFile& f = assets().outcome;
    const kit::Layout lay(f, "boostResult.layout");

    auto& boost = parts.controllers.addComponent<UIController_BoostResult>();
    boost.confettiDuration = f.real("boostResult.confettiSeconds");

    GameObject& screen = screenWithPanel(parts.canvas, "boostResultUI", f.vec2("boostResult.panelSize"));
    GameObject& panel = kit::panelOf(screen);
    // This controller holds its own screen, while the other four screens built here are stored in
    // UIController.
    boost.boostResultUI = &screen;

    kit::label(panel, "boostResultTitle", lay.at("title"), lay.size("title"), f.text("boostResult.title"), st.title,
               st.accent, Label::Align::Center, true);
    // Filled with a picture per rocket level by the rocket screens.
    boost.rocketsParent = &kit::group(panel, "rocketsParent", lay.at("rockets"));
    kit::label(panel, "boostResultCaption", lay.at("caption"), lay.size("caption"), f.text("boostResult.caption"),
               st.small, st.textDim);
    boost.boostedDistanceLabel =
        &kit::label(panel, "boostedDistanceLabel", lay.at("boostedDistanceLabel"), lay.size("boostedDistanceLabel"), "",
                    st.title, st.good, Label::Align::Center, true);
    kit::button(panel, "nextButtonOnClick", lay.at("button"), st.panelButtonSize, f.text("boostResult.button"),
                st.buttonGood, [&boost] { boost.nextButtonOnClick(); });
}

// A short notice that ends a launch: title, one text and one button. The flight's
// progress panel stays up over it, so the layout keeps clear of that band.
struct Notice {
    // Both pointers refer to objects in the scene; the struct owns nothing and just carries them
    // from buildNotice to its caller.
    GameObject* screen;
    Label* text;
};

// `name` is given to the screen and is also the prefix of its shade, panel and title:
// "badLaunchUI" gives a title object called "badLaunchUITitle". The body text takes textName
// unchanged. Both notices read notice.layout and notice.panelSize, so a change to either moves or
// resizes both screens.
Notice buildNotice(EarthParts& parts, const std::string& name, const std::string& title, const std::string& text,
                   const std::string& textName, const std::string& button) {
    const Style& st = Style::get();
    const AssetFile& f = assets().outcome;
    UIController& ui = parts.ui;
    const kit::Layout lay(f, "notice.layout");
    GameObject& screen = screenWithPanel(parts.canvas, name, f.vec2("notice.panelSize"));
    GameObject& panel = kit::panelOf(screen);
    kit::label(panel, name + "Title", lay.at("title"), lay.size("title"), title, st.title, st.accent,
               Label::Align::Center, true);
    Label& body = kit::label(panel, textName, lay.at("text"), lay.size("text"), text, st.normal, st.text);
    kit::button(panel, "restartStageOnClick", lay.at("button"), st.panelButtonSize, button, st.buttonGood,
                [&ui] { ui.restartStageOnClick(); });
    return {&screen, &body};
}

void buildBadLaunch(EarthParts& parts) {
    const AssetFile& f = assets().outcome;
    // This message has no values to fill in, so the label pointer is dropped and no controller
    // component is added.
    parts.ui.badLaunchUI = buildNotice(parts, "badLaunchUI", f.text("badLaunch.title"), f.text("badLaunch.message"),
                                       "badLaunchUIMessage", f.text("badLaunch.button"))
                               .screen;
}

void buildBaseUpgradeRequired(EarthParts& parts) {
    const AssetFile& f = assets().outcome;

    const std::string description = f.text("baseUpgradeRequired.description");
    // Both placeholders must be present: a text with #level but without #cash is refused. The
    // check comes before the component and the screen are created, so a bad text leaves neither
    // behind.
    if (description.find("#level") == std::string::npos || description.find("#cash") == std::string::npos) {
        throw AssetError("assets/outcome.json: key 'baseUpgradeRequired.description': expected a text with #level and #cash");
    }
    auto& notice = parts.controllers.addComponent<UIController_BaseUpgradeRequired>();
    const Notice built = buildNotice(parts, "baseUpgradeRequiredUI", f.text("baseUpgradeRequired.title"), description,
                                     "description", f.text("baseUpgradeRequired.button"));
    // The label is built with the template itself, placeholders included, and the controller gets
    // the pointer so that it can be filled in.
    notice.description = built.text;
    parts.ui.baseUpgradeRequiredUI = built.screen;
}

}  // namespace

// None of the five builders reads a field that another one sets. An AssetError is not caught here:
// it goes to the caller, the remaining screens are not built, and those already built stay on the
// canvas.
void earth::buildOutcomeScreens(EarthParts& parts) {
    buildLevelUp(parts);
    buildGameOver(parts);
    buildBadLaunch(parts);
    buildBaseUpgradeRequired(parts);
    buildBoostResult(parts);
}
