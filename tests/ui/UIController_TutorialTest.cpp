/*
 * Tests a tutorial controller that shows panels when their conditions hold, notes them in a saved
 * list and returns the player to a screen on Next, and tests the tables that describe those
 * panels. A fixture builds a controller from short rows and wires its links to one shared record
 * of screen flags and requested calls. A test flips flags, steps frames or presses Next, then
 * reads the panels, the calls and the static DataController fields. Flags and saved state meant
 * for the first check must be set before the controller is built, because building it already runs
 * that check. The table tests work on JSON text and look at the file and key in the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AssetFile.hpp"
#include "scenes/TutorialPanels.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"
#include "support/CaseName.hpp"
#include "ui/TutorialTables.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// What the scene around the tutorial shows, set by each test.
struct Screens {
    // All flags start false, so a panel that asks for a screen stays hidden until the test raises
    // its flag, while one that asks for none is due from the first check.
    bool inGame = false, upgrade = false, levelUp = false, outside = false, inside = false, specialFuel = false,
         timeTravel = false, dailyReward = false, offline = false, launchedOverASecond = false, ufoFarIn = false;
    std::vector<std::string> calls;  // the screen operations the tutorial asked for, in order
};

}  // namespace

// Base of the plain controller tests and of both parameterised suites. The links it wires refer to
// its `screens` member, so they are usable only while the fixture object lives.
class TutorialControllerTest : public BehaviourFixture {
protected:
    // Filled by position, and the last two fields may be left out: {5, RequiredScreen::inGameUI}
    // is panel 5 with step 0 and no action.
    struct Row {
        int id;  // 0: an empty place
        RequiredScreen requirement;
        int step = 0;
        SpecialFunctions action = SpecialFunctions::none;
    };

    // A tutorial with one panel per row, named "<id> Panel", wired to `screens`.
    UIController_Tutorial& tutorial(const std::vector<Row>& rows, int milestone = 0) {
        GameObject& holder = object("Tutorial");
        auto& t = holder.addComponent<UIController_Tutorial>();
        t.initialTutorialFinishMilestone = milestone;
        // The controller's six lists run in parallel, one index per panel. A row must push to all
        // six, even for an empty place, or later rows would be paired with another panel's
        // requirement or action.
        for (const Row& r : rows) {
            GameObject* panel = nullptr;
            // Id 0 stores a null pointer but still takes an index. With rows {0, none}, {1, none},
            // panel 1 sits at index 1.
            if (r.id > 0) {
                panel = &object(std::to_string(r.id) + " Panel", &holder);
                // Panels start inactive, so an active one later on means the controller showed it.
                panel->setActive(false);
            }
            t.tutorialPanels.push_back(panel);
            t.stepIDs.push_back(r.step);
            t.isFinishTutorial.push_back(false);
            t.tutorialPanelRequirements.push_back(r.requirement);
            t.panelShowFunctions.push_back(r.action);
            t.hideAllOtherUIs.push_back(false);
        }
        auto& l = t.links;
        // Capturing this local reference by reference binds to the `screens` member itself. The
        // links therefore stay valid after this function returns and see flags the test changes
        // later.
        Screens& s = screens;
        l.inGameUIOn = [&s] { return s.inGame; };
        l.upgradeUIOn = [&s] { return s.upgrade; };
        l.levelUpUIOn = [&s] { return s.levelUp; };
        l.outsidePanelOn = [&s] { return s.outside; };
        l.insidePanelOn = [&s] { return s.inside; };
        l.specialFuelUIOn = [&s] { return s.specialFuel; };
        l.timeTravelUIOn = [&s] { return s.timeTravel; };
        l.dailyRewardUIOn = [&s] { return s.dailyReward; };
        l.offlineEarningUIOn = [&s] { return s.offline; };
        l.launchedOverOneSecond = [&s] { return s.launchedOverASecond; };
        l.ufoFarIn = [&s] { return s.ufoFarIn; };
        // The actions only log their name and leave the flags alone. After "showInGameUI" is
        // logged, `inGame` still has the value the test gave it.
        l.showInGameUI = [&s] { s.calls.push_back("showInGameUI"); };
        l.showUpgradeUI = [&s] { s.calls.push_back("showUpgradeUI"); };
        l.enterUpgradeView = [&s] { s.calls.push_back("enterUpgradeView"); };
        l.showOutsidePanel = [&s] { s.calls.push_back("showOutsidePanel"); };
        l.showInsidePanel = [&s] { s.calls.push_back("showInsidePanel"); };
        l.hideAllUIs = [&s] { s.calls.push_back("hideAllUIs"); };
        step();  // awake, and the first check on the first frame
        return t;
    }

    // An empty place counts as not showing, thanks to the null test first. The index is not range
    // checked, so it must lie within the rows given.
    static bool showing(const UIController_Tutorial& t, size_t index) {
        return t.tutorialPanels[index] && t.tutorialPanels[index]->activeSelf();
    }

    Screens screens;
};

// ---- Conditions

struct ConditionCase {
    // Cases are filled by position in this field order, so a new field in the middle shifts the
    // values after it. `holds`, the expected answer, comes last and has no default.
    std::string name;
    RequiredScreen requirement;
    Screens screens;
    int level = 1;
    double cash = 0;
    bool reachedSpace = false;
    int spaceStationLevel = 0;
    int specialFuelReserve = 0;
    bool holds;
};

class TutorialConditionTest : public TutorialControllerTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(TutorialConditionTest, HoldsExactlyAsWritten) {
    const ConditionCase& c = GetParam();
    // With no panels there is nothing for the first check to show, and the condition is asked for
    // directly instead of through a panel.
    auto& t = tutorial({});
    // Assigning into the member after wiring works because the links read this same object when
    // called.
    screens = c.screens;
    // These five values are written for each case, so the result does not hang on what the fields
    // held before.
    DataController::level = c.level;
    DataController::cash = c.cash;
    DataController::reachedSpace = c.reachedSpace;
    DataController::spaceStationLevel = c.spaceStationLevel;
    DataController::specialFuelReserve = c.specialFuelReserve;
    EXPECT_EQ(t.conditionHolds(c.requirement), c.holds);
}

Screens inGame() { Screens s; s.inGame = true; return s; }
Screens upgrade() { Screens s; s.upgrade = true; return s; }
Screens levelUp() { Screens s; s.levelUp = true; return s; }
Screens outside() { Screens s; s.outside = true; return s; }
// Flying raises two flags, in-game and launched. The "on the pad" case uses inGame() alone, so
// only the launch flag separates it from "flying with a reserve".
Screens flying() { Screens s = inGame(); s.launchedOverASecond = true; return s; }
Screens saucer() { Screens s; s.ufoFarIn = true; return s; }

// Columns after the screens are level, cash, space reached, station level, fuel reserve and the
// expected answer. Many cases come in pairs that differ in one value: "station needs space
// reached" and "station built" differ only in the space flag. Both 5e9 and 4999999999.0 are exact
// in a double, so that boundary is not blurred by rounding. The value 99 checks that an unlisted
// condition comes out false. GoogleTest needs unique names within a suite, so two cases must not
// end up with the same name.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialConditionTest,
    ::testing::Values(
        ConditionCase{"none always", RequiredScreen::none, {}, 1, 0, false, 0, 0, true},
        ConditionCase{"in-game screen off", RequiredScreen::inGameUI, upgrade(), 1, 0, false, 0, 0, false},
        ConditionCase{"level 2 exactly", RequiredScreen::inGameUI_OnLv2, inGame(), 2, 0, false, 0, 0, true},
        ConditionCase{"level 3 is not level 2", RequiredScreen::inGameUI_OnLv2, inGame(), 3, 0, false, 0, 0, false},
        ConditionCase{"level 2 on another screen", RequiredScreen::inGameUI_OnLv2, upgrade(), 2, 0, false, 0, 0, false},
        ConditionCase{"station needs space reached", RequiredScreen::inGameUI_HaveSS, inGame(), 5, 0, false, 1, 0, false},
        ConditionCase{"station built", RequiredScreen::inGameUI_HaveSS, inGame(), 5, 0, true, 1, 0, true},
        ConditionCase{"exactly 5 billion", RequiredScreen::inGameUI_Have5Billion, inGame(), 9, 5e9, false, 0, 0, true},
        ConditionCase{"just under 5 billion", RequiredScreen::inGameUI_Have5Billion, inGame(), 9, 4999999999.0, false, 0, 0, false},
        ConditionCase{"2 billion on the upgrades", RequiredScreen::upgradeUI_Have2Billion, upgrade(), 9, 2e9, false, 0, 0, true},
        ConditionCase{"third module", RequiredScreen::spaceStationLevel3, outside(), 9, 0, true, 3, 0, true},
        ConditionCase{"second module", RequiredScreen::spaceStationLevel3, outside(), 9, 0, true, 2, 0, false},
        ConditionCase{"level 4 exactly", RequiredScreen::inGameUI_OnLv4, inGame(), 4, 0, false, 0, 0, true},
        ConditionCase{"flying with a reserve", RequiredScreen::launched_1_sec, flying(), 4, 0, false, 0, 1, true},
        ConditionCase{"flying without a reserve", RequiredScreen::launched_1_sec, flying(), 4, 0, false, 0, 0, false},
        ConditionCase{"on the pad with a reserve", RequiredScreen::launched_1_sec, inGame(), 4, 0, false, 0, 1, false},
        ConditionCase{"saucer at two modules", RequiredScreen::spaceStationUFOAppear, saucer(), 9, 0, true, 2, 0, true},
        ConditionCase{"saucer at one module", RequiredScreen::spaceStationUFOAppear, saucer(), 9, 0, true, 1, 0, false},
        ConditionCase{"level-up at 8", RequiredScreen::levelUpUI_Lv8, levelUp(), 8, 0, false, 0, 0, true},
        ConditionCase{"level-up at 12", RequiredScreen::levelUpUI_Lv8, levelUp(), 12, 0, false, 0, 0, true},
        ConditionCase{"level-up at 7", RequiredScreen::levelUpUI_Lv8, levelUp(), 7, 0, false, 0, 0, false},
        ConditionCase{"level-up at 4", RequiredScreen::levelUpUI_Lv4, levelUp(), 4, 0, false, 0, 0, true},
        ConditionCase{"level 8 exactly", RequiredScreen::inGameUI_OnLv8, inGame(), 8, 0, false, 0, 0, true},
        ConditionCase{"an unknown condition", RequiredScreen(99), inGame(), 1, 0, false, 0, 0, false}),
    [](const auto& info) { return caseName(info.param.name); });

// ---- The check

TEST_F(TutorialControllerTest, ADueCheckWaitsForTheDailyRewardAndOfflineScreensToClose) {
    // Raised before building, since the first check runs inside tutorial(). Panel 1 requires
    // nothing, so only the two blocking screens can keep it hidden.
    screens.dailyReward = true;
    auto& t = tutorial({{0, RequiredScreen::none}, {1, RequiredScreen::none}});
    step(10);
    EXPECT_FALSE(showing(t, 1));
    screens.dailyReward = false;
    screens.offline = true;
    step(10);
    EXPECT_FALSE(showing(t, 1));
    screens.offline = false;
    step(4);  // the next check, within 0.1 s
    EXPECT_TRUE(showing(t, 1));
    EXPECT_TRUE(t.isTutorialScreenOn());
}

TEST_F(TutorialControllerTest, TwoDuePanelsShowOneAfterTheOtherTheSecondOnNext) {
    screens.inGame = true;
    auto& t = tutorial({{3, RequiredScreen::inGameUI}, {4, RequiredScreen::inGameUI}});
    EXPECT_TRUE(showing(t, 0));
    step(10);
    EXPECT_FALSE(showing(t, 1)) << "one panel at a time";
    // Next closes index 0 (id 3), checks at once and opens index 1 (id 4). No screen is asked for,
    // because the tutorial is still going on.
    t.tutorialNextButtonOnClick();
    EXPECT_FALSE(showing(t, 0));
    EXPECT_TRUE(showing(t, 1)) << "the check runs at once on Next";
    EXPECT_TRUE(screens.calls.empty()) << "a chained panel leaves the screens alone";
    t.tutorialNextButtonOnClick();
    EXPECT_FALSE(t.isTutorialScreenOn());
    // The second Next finds nothing due, so the controller goes back to the screen the last panel
    // required, here the in-game one.
    EXPECT_EQ(screens.calls, std::vector<std::string>{"showInGameUI"});
    // The list holds panel ids, not indexes: 3 and 4 sat at indexes 0 and 1.
    EXPECT_EQ(DataController::tutorialShown.get(), "3,4");
}

TEST_F(TutorialControllerTest, PanelIdsAreWholePiecesOfTheShownList) {
    // A plain text search for "2" would find it inside "12" and wrongly skip panel 2. The list is
    // set before building so that the first check already reads it.
    DataController::tutorialShown = std::string("1,12");
    auto& t = tutorial({{12, RequiredScreen::none}, {2, RequiredScreen::none}});
    EXPECT_FALSE(showing(t, 0));
    EXPECT_TRUE(showing(t, 1)) << "2 is not in 1,12";
    // Next was never pressed, so showing a panel is enough to add its id.
    EXPECT_EQ(DataController::tutorialShown.get(), "1,12,2");
}

TEST_F(TutorialControllerTest, APanelTheSavedListNoLongerHoldsIsDueAgainAtTheNextCheck) {
    screens.inGame = true;
    auto& t = tutorial({{5, RequiredScreen::inGameUI}, {6, RequiredScreen::upgradeUI}});
    ASSERT_TRUE(showing(t, 0));
    // hideAll closes the panel without going through Next. Its id stays in the list, so ten more
    // frames do not bring it back.
    t.hideAll();
    step(10);
    EXPECT_FALSE(t.isTutorialScreenOn()) << "5 is shown, 6 waits for its screen";
    // The saved list changes under the scene (an import, the console, the driver's set).
    DataController::tutorialShown = std::string("");
    // Panel 5 can only return if the check goes by the saved list as it is now, not by a memory of
    // having shown it.
    step(4);
    EXPECT_TRUE(showing(t, 0));
    t.hideAll();
    DataController::tutorialShown = std::string("5");
    // Swapping the two flags makes 6 the panel whose screen is up, while 5 is both listed and
    // without its screen.
    screens.inGame = false;
    screens.upgrade = true;
    step(4);
    EXPECT_TRUE(showing(t, 1));
    EXPECT_EQ(DataController::tutorialShown.get(), "5,6");
}

TEST_F(TutorialControllerTest, ALaterSceneWithLowerIndexesNeverUndoesTheInitialTutorial) {
    // The stored progress is compared with positions in the table. Here the positions are 0 and 1
    // and the ids 101 and 102, so a value that stays 6 proves that neither kind was written over
    // it.
    DataController::latestTutorialFinishedID = 6;  // the launch scene's initial part is done
    screens.outside = true;
    auto& t = tutorial({{101, RequiredScreen::spaceScene_Outside}, {102, RequiredScreen::spaceScene_Outside}}, 0);
    ASSERT_TRUE(showing(t, 0));
    t.tutorialNextButtonOnClick();
    ASSERT_TRUE(showing(t, 1));
    EXPECT_EQ(DataController::latestTutorialFinishedID, 6);
    t.hideAll();
    // Showing a panel directly must keep the progress too, not just showing it through a check or
    // Next.
    t.showTutorialPanel(1);
    EXPECT_EQ(DataController::latestTutorialFinishedID, 6);
}

TEST_F(TutorialControllerTest, TheInitialTutorialFinishesAtItsMilestone) {
    screens.inGame = true;
    // Indexes and ids agree here. The first check shows panel 1, which is below the milestone of
    // 2, so the tutorial is not finished yet.
    auto& t = tutorial({{0, RequiredScreen::none}, {1, RequiredScreen::none}, {2, RequiredScreen::inGameUI}}, 2);
    EXPECT_FALSE(t.isInitialTutorialFinished());
    t.tutorialNextButtonOnClick();  // panel 2 follows
    // Progress reaches 2 as soon as panel 2 shows, before its own Next is pressed.
    EXPECT_EQ(DataController::latestTutorialFinishedID, 2);
    EXPECT_TRUE(t.isInitialTutorialFinished());
}

TEST_F(TutorialControllerTest, ANameWithoutAnIdNeverShowsAndTheCheckGoesOn) {
    screens.inGame = true;
    // Built empty and filled by hand, because the helper puts an id at the start of each name and
    // this test needs a panel without one.
    auto& t = tutorial({});
    GameObject& bad = object("Upgrade intro");
    bad.setActive(false);
    GameObject& good = object("7 Timing");
    good.setActive(false);
    // All six lists are replaced together and keep the same length of two. The nameless panel
    // comes first, so the good one shows only if the check moves past it.
    t.tutorialPanels = {&bad, &good};
    t.tutorialPanelRequirements = {RequiredScreen::none, RequiredScreen::none};
    t.stepIDs = {0, 0};
    t.isFinishTutorial = {false, false};
    t.panelShowFunctions = {SpecialFunctions::none, SpecialFunctions::none};
    t.hideAllOtherUIs = {false, false};
    step(4);
    EXPECT_FALSE(bad.activeSelf());
    EXPECT_TRUE(good.activeSelf());
    // The id comes from the front of the object's name: "7 Timing" gives 7. The panel without an
    // id leaves no trace in the list.
    EXPECT_EQ(DataController::tutorialShown.get(), "7");
}

TEST_F(TutorialControllerTest, ActionsRunJustBeforeTheirPanelShows) {
    screens.specialFuel = true;
    auto& t = tutorial({});
    bool shaking = false;
    // The helper does not wire this link, so it is set here, before the panels that use it are
    // added and checked.
    t.links.specialFuelIconShake = [&](bool on) { shaking = on; };
    // Adds one panel to all six lists. All of them require the same screen, which is already up,
    // so they come one after another in the order added.
    auto add = [&](int id, SpecialFunctions f) {
        GameObject& p = object(std::to_string(id) + " Panel");
        p.setActive(false);
        t.tutorialPanels.push_back(&p);
        t.tutorialPanelRequirements.push_back(RequiredScreen::specialFuelUI);
        t.stepIDs.push_back(0);
        t.isFinishTutorial.push_back(false);
        t.panelShowFunctions.push_back(f);
        t.hideAllOtherUIs.push_back(false);
    };
    add(8, SpecialFunctions::forceSpecialFuelIconShake);
    add(9, SpecialFunctions::giveFreeFill);
    add(10, SpecialFunctions::forceSpecialFuelIconStop);
    // The check shows panel 8 and starts the shaking. The first Next shows 9 and gives one free
    // fill, and the second shows 10 and stops the shaking, so each action is seen while its own
    // panel is up.
    step(4);
    EXPECT_TRUE(shaking);
    t.tutorialNextButtonOnClick();
    EXPECT_EQ(DataController::specialFuelFreeFill, 1);
    t.tutorialNextButtonOnClick();
    EXPECT_FALSE(shaking);
    EXPECT_TRUE(DataController::SpecialFuelRVTutorialDone);
}

// `calls` lists the expected screen operations in order. An empty list means Next must leave the
// screens alone.
struct ReturnCase {
    RequiredScreen lastShown;
    std::vector<std::string> calls;
};

class TutorialNextReturnTest : public TutorialControllerTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(TutorialNextReturnTest, NextWithNothingDueGoesBackToThePanelsScreen) {
    // The empty place puts panel 5 at index 1. With all flags false, the first check shows it only
    // when its requirement is none.
    auto& t = tutorial({{0, RequiredScreen::none}, {5, GetParam().lastShown}});
    // Shows the panel directly, without its condition holding, so the same steps serve all the
    // requirements in the table.
    t.showTutorialPanel(1);
    ASSERT_TRUE(showing(t, 1));
    t.tutorialNextButtonOnClick();
    EXPECT_FALSE(t.isTutorialScreenOn());
    EXPECT_EQ(screens.calls, GetParam().calls);
}

// The upgrade screen needs two operations in this order, first the UI and then the view. Level-up
// and launch panels have no screen to go back to. Case names come from the requirement, so a
// requirement may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialNextReturnTest,
    ::testing::Values(ReturnCase{RequiredScreen::none, {"showInGameUI"}},
                      ReturnCase{RequiredScreen::inGameUI, {"showInGameUI"}},
                      ReturnCase{RequiredScreen::upgradeUI, {"showUpgradeUI", "enterUpgradeView"}},
                      ReturnCase{RequiredScreen::spaceScene_Outside, {"showOutsidePanel"}},
                      ReturnCase{RequiredScreen::spaceScene_Inside, {"showInsidePanel"}},
                      ReturnCase{RequiredScreen::levelUpUI, {}},
                      ReturnCase{RequiredScreen::launched_1_sec, {}}),
    [](const auto& info) { return caseName(nameOf(info.param.lastShown)); });

// ---- The tables

struct BadTableCase {
    std::string name;
    std::string json;
    std::string key;  // the key the error must name
};

class TutorialTableErrorTest : public ::testing::TestWithParam<BadTableCase> {};

// FAIL() leaves the test without throwing, so the handler below does not swallow it. An exception
// that is not an AssetError is not caught here and fails the test as well.
TEST_P(TutorialTableErrorTest, ABadTableIsAnAssetErrorNamingFileAndKey) {
    const BadTableCase& c = GetParam();
    const AssetFile file = AssetFile::fromText("tutorial.json", c.json);
    try {
        TutorialTables::fromAsset(file);
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("assets/tutorial.json"), std::string::npos) << what;
        // The quotes pin the whole key: 'scenes.Earth.panels' does not match inside
        // 'scenes.Earth.panels.0.id'.
        EXPECT_NE(what.find("'" + c.key + "'"), std::string::npos) << what;
    }
}

namespace {
// Writes a complete panel, with `extra` placed after the step. It must bring its own leading
// comma, as in `, "requires": "upgrades"`.
std::string panel(int id, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "P", "title": "T", "text": "Hello", "step": 1)" + extra + "}";
}
// `panels` is pasted between the brackets as it is, so several panels would need commas between
// them.
std::string table(const std::string& panels, int milestone = 0) {
    return R"({"initialTutorialFinishMilestone": )" + std::to_string(milestone) + R"(, "panels": [)" + panels + "]}";
}
}  // namespace

// Each table is meant to break one rule, so the expected key is clear. A repeated id is reported
// at its second place: 5 in Earth stands and 5 in SpaceStation is the error. A milestone of 3 is
// past a table of one panel. The empty text is written out in full because panel() puts "Hello"
// there.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialTableErrorTest,
    ::testing::Values(
        BadTableCase{"an id twice across scenes",
                     R"({"scenes": {"Earth": )" + table(panel(5)) + R"(, "SpaceStation": )" + table(panel(5)) + "}}",
                     "scenes.SpaceStation.panels.0.id"},
        BadTableCase{"an unknown condition", R"({"scenes": {"Earth": )" + table(panel(1, R"(, "requires": "upgrades")")) + "}}",
                     "scenes.Earth.panels.0.requires"},
        BadTableCase{"an unknown button", R"({"scenes": {"Earth": )" + table(panel(1, R"(, "button": "sf_Fly")")) + "}}",
                     "scenes.Earth.panels.0.button"},
        BadTableCase{"an empty text", R"({"scenes": {"Earth": )" + table(R"({"id": 1, "name": "P", "title": "T", "text": "", "step": 1})") + "}}",
                     "scenes.Earth.panels.0.text"},
        BadTableCase{"an id of 0", R"({"scenes": {"Earth": )" + table(panel(0)) + "}}", "scenes.Earth.panels.0.id"},
        BadTableCase{"a milestone past the table", R"({"scenes": {"Earth": )" + table(panel(1), 3) + "}}",
                     "scenes.Earth.initialTutorialFinishMilestone"},
        BadTableCase{"no panel list", R"({"scenes": {"Earth": {"initialTutorialFinishMilestone": 0}}})",
                     "scenes.Earth.panels"}),
    [](const auto& info) { return caseName(info.param.name); });

TEST(TutorialTablesTest, TheGamesTablesLoadWithUniqueIdsAndTheirObjectNamesStartWithTheId) {
    const TutorialTables& tables = TutorialTables::get();
    // A fatal check, since the Earth table is dereferenced further down.
    ASSERT_NE(tables.forScene("Earth"), nullptr);
    ASSERT_NE(tables.forScene("SpaceStation"), nullptr);
    for (const auto& [scene, t] : tables.tables) {
        for (const TutorialPanelSpec& p : t.panels) {
            if (p.empty) continue;
            // The controller learns a panel's id only from its object name, so the name the table
            // makes must read back as the same id.
            EXPECT_EQ(UIController_Tutorial::panelIdOf(p.objectName()), p.id) << scene << ": " << p.objectName();
        }
    }
    // The launch scene's first panel is index 1: the one a new game opens.
    const TutorialTable& earth = *tables.forScene("Earth");
    // Stops here if the table is too short, because the next lines index places 0 and 1 without a
    // range check.
    ASSERT_GT(earth.panels.size(), 1u);
    EXPECT_TRUE(earth.panels[0].empty);
    EXPECT_FALSE(earth.panels[1].empty);
}

TEST_F(TutorialControllerTest, APanelAskingForAScreenItsSceneLacksIsAnAssetErrorAtLoad) {
    // A colony's tutorial knows its outside and inside panels, not the launch scene's screens.
    GameObject& holder = object("ColonyTutorial");
    // Wired by hand instead of through tutorial(), which sets the upgrade link and would hide the
    // gap. No frame is stepped, as the link check is called directly.
    auto& colony = holder.addComponent<UIController_Tutorial>();
    colony.links.outsidePanelOn = [] { return true; };
    colony.links.insidePanelOn = [] { return false; };
    const auto tables = TutorialTables::fromAsset(AssetFile::fromText(
        "tutorial.json", R"({"scenes": {"SpaceStation": {"initialTutorialFinishMilestone": 0, "panels": [
            {"id": 101, "name": "Hi", "title": "T", "text": "Hello", "step": 1, "requires": "spaceScene_Outside"},
            {"id": 102, "name": "Shop", "title": "T", "text": "Hello", "step": 2, "requires": "upgradeUI"}]}}})"));
    try {
        checkTutorialLinks(colony, tables, "SpaceStation");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        const std::string what = e.what();
        // Panel positions count from 0, so panels.1 is the second one, id 102. Its requirement is
        // the one without a link, while panel 101's outside link is set.
        EXPECT_NE(what.find("assets/tutorial.json: key 'scenes.SpaceStation.panels.1.requires'"), std::string::npos) << what;
        EXPECT_NE(what.find("upgrade screen"), std::string::npos) << what;
    }
    // The link answers false and the check still passes: what matters at load is that the screen
    // can be asked about, not that it is up.
    colony.links.upgradeUIOn = [] { return false; };
    EXPECT_NO_THROW(checkTutorialLinks(colony, tables, "SpaceStation"));
}
