/*
 * Plays the colony scenes through driver commands: building modules, upgrading the system core,
 * first arrivals, offline pay, and tapping the saucer and cash items. A test sets saved values,
 * enters a scene, clicks, and then compares stored values, labels and logged events with figures
 * worked out from the price table. Stored values can be read straight after a click, while several
 * label checks run some frames first. Reading the events also empties the log, so a test that
 * compares events reads them once beforehand to discard earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "space/SpaceSceneController.hpp"
#include "space/SpaceUIController.hpp"
#include "state/DataController.hpp"
#include "support/ColonyFixture.hpp"

namespace {

using ColonySceneTest = ColonyFixture;

TEST_F(ColonySceneTest, TheFirstModuleOfTheStationCostsItsPriceAndEarnsTheBaseIncome) {
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 10000");
    run("frames 12");
    EXPECT_EQ(run("label buildNewModuleCost"), "$1834");
    EXPECT_EQ(run("label currentModuleLevelLabel"), "Start");
    EXPECT_EQ(run("active moveInsideSpaceStation"), "false");  // the inside opens with the first module

    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), 10000.0 - 1834.0);
    EXPECT_EQ(run("get spaceStationLevel"), "1");
    // Income is stored per second: 18340 a day is about 0.2123. The divisions go one at a time
    // because the comparison is exact, and a single division by 86400 could round differently.
    EXPECT_EQ(DataController::spaceStationIncome.get(), 18340.0 / 24 / 60 / 60);
    run("frames 12");
    EXPECT_EQ(run("label currentModuleLevelLabel"), "Lv 1");
    EXPECT_EQ(run("label incomeValueLabel_Outside"), "$18.3K");
    // The base income of 1,000 a day comes on top offline.
    EXPECT_EQ(run("label offlineEarningPerDayLabel"), "$19.3K");
    // 10000 - 1834. An amount of this size is printed in full, while 18340 above is shortened to
    // K.
    EXPECT_EQ(run("label cashValueLabel"), "$8166");
    EXPECT_EQ(run("active moveInsideSpaceStation"), "true");
    // Module names start with an index counted from 0, so level 1 shows module 0 and leaves module
    // 1 hidden.
    EXPECT_EQ(run("active 0 Habitat"), "true");
    EXPECT_EQ(run("active 1 Solar Wing"), "false");
}

TEST_F(ColonySceneTest, TheSystemUpgradeCostsOneAndAHalfModulePricesAndAddsOnePercent) {
    // The first module has to exist, as the way inside stays closed at level 0.
    run("set spaceStationLevel 1");
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 10000");
    run("frames 12");
    ASSERT_EQ(run("click moveInsideSpaceStation"), "ok");
    run("frames 12");
    // 1834 / 1.32 x 1.5 is about 2084.09, shown as $2084. The growth factor goes through single
    // precision because 1.32f differs slightly from 1.32, enough to fail the comparison of the
    // remaining cash.
    const double price = 1834.0 / static_cast<double>(1.32f) * 1.5;
    EXPECT_EQ(run("label upgradeCoreCost"), "$2084");
    EXPECT_EQ(run("label spaceSystemName"), "Research Server");
    EXPECT_EQ(run("label coreEffect"), "+0%");

    ASSERT_EQ(run("click upgradeSSCoreOnClick"), "ok");
    EXPECT_DOUBLE_EQ(DataController::cash.get(), 10000.0 - price);
    EXPECT_EQ(run("get systemCoreLevel"), "1");
    // One upgrade gives 1.01 x 18340 a day, about 0.2144 a second, again written step by step for
    // an exact match.
    EXPECT_EQ(DataController::spaceStationIncome.get(), (1 / 100.0 + 1) * 18340.0 / 24 / 60 / 60);
    run("frames 12");
    EXPECT_EQ(run("label coreEffect"), "+1%");
    EXPECT_EQ(run("label upgradeCoreCost"), "$2751");  // 1,834 x 1.5 for the second
}

// Starting at level 8, three builds pass a multiple of ten just once: the balance is 0 after the
// ninth, 25 after the tenth and still 25 after the eleventh.
TEST_F(ColonySceneTest, EveryTenthModulePaysFiveGemsOfFiveTreats) {
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 1e12");
    run("set spaceStationLevel 8");
    run("set hardCurrency 0");
    run("frames 2");
    run("click buildModuleOnClick");  // the 9th
    EXPECT_EQ(run("get hardCurrency"), "0");
    run("click buildModuleOnClick");  // the 10th: credited when the gems are released
    EXPECT_EQ(run("get hardCurrency"), "25");
    run("click buildModuleOnClick");  // the 11th
    run("frames 60");                 // the gems land: they only show what was paid
    EXPECT_EQ(run("get hardCurrency"), "25");
}

TEST_F(ColonySceneTest, GemsInFlightAreNotLostWhenTheSceneChanges) {
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 1e12");
    // One build from 19 reaches 20 and releases gems. The scene is left at once, with no frames
    // for them to land, so the 25 must not depend on the flight ending.
    run("set spaceStationLevel 19");
    run("set hardCurrency 0");
    run("frames 2");
    run("click buildModuleOnClick");
    run("click backToEarnButtonOnClick");
    ASSERT_TRUE(waitForScene("Earth"));
    EXPECT_EQ(run("get hardCurrency"), "25");
}

TEST_F(ColonySceneTest, WithoutEnoughCashThePanelOpensClosesAfterThreeSecondsAndTheEventsSayWhy) {
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 100");
    run("frames 2");
    // Discards what entering the scene logged, so that the list below holds only what the click
    // caused.
    run("events");
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), 100.0);
    EXPECT_EQ(run("get spaceStationLevel"), "0");
    run("frames 10");
    EXPECT_EQ(run("active notEnoughMoneyContents"), "true");
    // The order is compared too: the reason for the refusal comes first, then the attempt itself,
    // each sent to both controllers.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"FBController:run_out_cash_add_module_space",
                                                      "AppsFlyerController:run_out_cash_add_module_space",
                                                      "FBController:add_module_space",
                                                      "AppsFlyerController:add_module_space"}));
    // The two steps bracket the three seconds: still open after about 2.5, closed after about 4.
    run("advance 2.5");
    EXPECT_EQ(run("active notEnoughMoneyContents"), "true");
    run("advance 1.5");
    EXPECT_EQ(run("active notEnoughMoneyContents"), "false");

    // A failed system upgrade sends only its own event.
    run("set cash 1834");
    run("click buildModuleOnClick");
    run("frames 12");
    ASSERT_EQ(run("click moveInsideSpaceStation"), "ok");
    run("events");
    run("click upgradeSSCoreOnClick");
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"FBController:run_out_cash_upgrade_system_income_space",
                                                      "AppsFlyerController:run_out_cash_upgrade_system_income_space"}));
    EXPECT_EQ(run("get systemCoreLevel"), "0");
}

TEST_F(ColonySceneTest, ClosingTheNotEnoughCashPanelClosesIt) {
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 0");
    run("click buildModuleOnClick");
    run("frames 10");
    ASSERT_EQ(run("active notEnoughMoneyContents"), "true");
    // Called on the controller directly, so this covers its own close and not the wiring of a
    // button.
    SpaceUIController::Instance->closeNotEnoughMoneyPanel();
    run("frames 20");
    EXPECT_EQ(run("active notEnoughMoneyContents"), "false");
}

TEST_F(ColonySceneTest, TheLastModuleShowsMaxAndFurtherPressesDoNothing) {
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 1e30");
    // One below the last level, so a single build reaches 105 and the cost label turns to MAX.
    run("set spaceStationLevel 104");
    run("frames 2");
    run("click buildModuleOnClick");
    EXPECT_EQ(run("get spaceStationLevel"), "105");
    EXPECT_EQ(run("label buildNewModuleCost"), "MAX");
    const double cash = DataController::cash;
    run("events");
    run("click buildModuleOnClick");
    EXPECT_EQ(run("get spaceStationLevel"), "105");
    EXPECT_EQ(DataController::cash.get(), cash);
    // A press at the maximum is ignored before anything is logged, unlike a press without enough
    // cash, which does send events.
    EXPECT_EQ(run("events"), "[]");
}

// Each colony's first module and first system upgrade, from its own row of the table.
struct ColonyCase {
    // Passed to enter() and also used as the test name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* scene;
    const char* levelKey;
    const char* incomeKey;
    double firstModule;      // C0
    double dailyIncome;      // I0
    // Kept as a float and widened only where it is used, so that the expected price carries the
    // same rounding as the game's.
    float costGrowth;        // c, single precision
    const char* name;        // the name label
    const char* systemName;
};

class ColonyPrices : public ColonyFixture, public ::testing::WithParamInterface<ColonyCase> {};

TEST_P(ColonyPrices, FirstModuleAndUpgradeFollowTheColonysRow) {
    const ColonyCase& c = GetParam();
    ASSERT_TRUE(enter(c.scene));
    EXPECT_EQ(run("label sceneName_1"), c.name);
    // Ten prices leave nine after the build. The upgrade costs 1.5 / c of one price, at most about
    // 1.14 in these rows, so it can be paid.
    DataController::cash = c.firstModule * 10;
    run("click buildModuleOnClick");
    EXPECT_EQ(DataController::cash.get(), c.firstModule * 10 - c.firstModule);
    EXPECT_EQ(run(std::string("get ") + c.levelKey), "1");
    // The margin scales with the income, because the rows run from 18340 a day to about 4e16 and
    // no fixed margin would suit both ends.
    EXPECT_NEAR(number(c.incomeKey), c.dailyIncome / 24 / 60 / 60, c.dailyIncome / 86400 * 1e-13);  // 15-digit text
    run("frames 12");
    run("click moveInsideSpaceStation");
    run("frames 2");
    EXPECT_EQ(run("label spaceSystemName"), c.systemName);
    const double before = DataController::cash;
    run("click upgradeSSCoreOnClick");
    // For the Moon row this is 320787 / 1.405 x 1.5, about 342477.
    EXPECT_DOUBLE_EQ(DataController::cash.get(), before - c.firstModule / static_cast<double>(c.costGrowth) * 1.5);
}

INSTANTIATE_TEST_SUITE_P(Colonies, ColonyPrices,
                         ::testing::Values(ColonyCase{"SpaceStation", "spaceStationLevel", "spaceStationIncome", 1834,
                                                      18340, 1.32f, "Space Station:", "Research Server"},
                                           ColonyCase{"MoonColony", "moonColonyLevel", "moonIncome", 320787, 3207865,
                                                      1.405f, "Moon:", "Tourist Center"},
                                           ColonyCase{"MarsColony", "marsColonyLevel", "marsIncome", 5015210442,
                                                      50152104424, 1.405f, "Mars:", "Mars Mine"},
                                           ColonyCase{"PlutoBase", "plutoStationLevel", "plutoIncome",
                                                      4009207967629200.0, 40092079676292000.0, 1.394f, "Pluto:",
                                                      "Turrent System"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace

namespace {

struct ArrivalCase {
    const char* colony;   // asked for
    const char* arrival;  // played first
    // Saved flag that tells whether the arrival has been played. The test clears it and expects
    // the arrival scene to set it again.
    const char* flag;
};

class FirstArrivals : public DriverFixture, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(FirstArrivals, TheArrivalSceneLandsTheRocketThenContinuesToTheColony) {
    const ArrivalCase& c = GetParam();
    // The order of these two commands matters. For SpaceStation the flag is reachedSpace itself,
    // so the second command must win; for the other colonies space counts as reached and only
    // their own landing is still to come.
    run("set reachedSpace true");
    run(std::string("set ") + c.flag + " false");
    run(std::string("load ") + c.colony);
    ASSERT_TRUE(waitForScene(c.arrival));
    // Already set on arrival, before the continue button is pressed. The get command prints flags
    // with a capital letter, while active answers in lower case.
    EXPECT_EQ(run(std::string("get ") + c.flag), "True");
    EXPECT_EQ(run("active continueButtonOnClick"), "false");  // the rocket is still coming in
    // Gives the landing time to finish; only then can the button be clicked.
    run("advance 3.5");
    ASSERT_EQ(run("click continueButtonOnClick"), "ok");
    EXPECT_TRUE(waitForScene(c.colony));
}

INSTANTIATE_TEST_SUITE_P(Arrivals, FirstArrivals,
                         ::testing::Values(ArrivalCase{"SpaceStation", "IntoSpace", "reachedSpace"},
                                           ArrivalCase{"MoonColony", "LandingMoon", "landedMoon"},
                                           ArrivalCase{"MarsColony", "LandingMars", "landedMars"},
                                           ArrivalCase{"PlutoBase", "LandingPluto", "landedPluto"}),
                         [](const auto& info) { return std::string(info.param.arrival); });

}  // namespace

namespace {

using ColonyOfflineTest = ColonyFixture;

TEST_F(ColonyOfflineTest, ThreeHoursAwayInTheStationPayTheColoniesWithoutTheLaunchBaseBonus) {
    run("set spaceStationLevel 1");
    // to_string keeps six decimals, so 0.212268... is stored as 0.212269. The expected pay is
    // therefore computed from the game's own total and not from 18340.
    run("set spaceStationIncome " + std::to_string(18340.0 / 86400));
    run("set baseID 1");  // would add 500,000 on the launch scene
    ASSERT_TRUE(enter("SpaceStation"));
    run("frames 60");
    // Time away runs from losing the focus to regaining it, so the clock has to jump between the
    // two commands. 10800 seconds are three hours.
    ASSERT_EQ(run("focus off"), "ok");
    ASSERT_EQ(run("clock +10800"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    EXPECT_EQ(run("active outsideUIPanel"), "false");  // the colony screen waits under it
    const float away = DataController::offlineEarningAwaySeconds;
    EXPECT_GE(away, 10800.0f);
    EXPECT_LT(away, 10802.0f);
    const double due = DataController::offlineEarningDue;
    // Income times seconds and nothing more: the 500,000 that this base would bring on the launch
    // scene must be missing.
    EXPECT_DOUBLE_EQ(due, DataController::getTotalOfflineEarning_PerSecond() * away);

    const double before = DataController::cash;
    ASSERT_EQ(run("click collectOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + due);
    EXPECT_EQ(run("active offlineEarningUI"), "false");
    EXPECT_EQ(run("active outsideUIPanel"), "true");
}

TEST_F(ColonyOfflineTest, AWatchedVideoInAColonyPaysTheOfflineEarningTwice) {
    run("set moonColonyLevel 1");
    run("set moonIncome 10");
    ASSERT_TRUE(enter("MoonColony"));
    run("frames 150");  // a video is ready
    run("focus off");
    run("clock +3600");
    run("focus on");
    run("frames 30");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    const double due = DataController::offlineEarningDue;
    const double before = DataController::cash;
    ASSERT_EQ(run("click offlineEarningWatchAdOnClick"), "ok");
    ASSERT_EQ(run("ads showing"), "true");
    ASSERT_EQ(run("ads watch"), "ok");
    // Watching the video both doubles and collects the earning, so no click on collect follows and
    // the colony screen is back at once.
    EXPECT_EQ(DataController::cash.get(), before + 2 * due);
    EXPECT_EQ(run("active outsideUIPanel"), "true");
}

}  // namespace

namespace {

using PickUpTest = ColonyFixture;

TEST_F(PickUpTest, TheSaucerFliesOncePerVisitAndATapPaysFivePercentOfADay) {
    run("set spaceStationLevel 2");
    run("set spaceStationIncome 1");
    run("set randomRVCollectCount 0");
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 0");
    run("frames 30");
    ASSERT_EQ(run("touch UFO"), "ok");
    // The station's 1 a second gives 86400 x 0.05 = 4320, and the base income adds five percent of
    // its own day. The factor is single precision, widened as in the expected price above.
    EXPECT_DOUBLE_EQ(DataController::cash.get(),
                     DataController::getTotalOfflineEarning_PerSecond() * 86400 * static_cast<double>(0.05f));
    run("frames 40");
    // rfind with position 0 tests for a prefix, so this expects an error that begins with these
    // words: the saucer is gone.
    EXPECT_EQ(run("touch UFO").rfind("error: no object named UFO", 0), 0u);

    // Not again in space until the launch scene has been started.
    run("set landedMoon true");
    run("load MoonColony");
    ASSERT_TRUE(waitForScene("MoonColony"));
    run("frames 30");
    EXPECT_EQ(run("get hasShownSpaceRV"), "True");
    const double cash = DataController::cash;
    ASSERT_EQ(run("touch UFO"), "ok");  // it is there but stands still: a tap does nothing
    EXPECT_EQ(DataController::cash.get(), cash);
}

TEST_F(PickUpTest, TouchingACashItemPaysItsShareAndRemovesIt) {
    run("set spaceStationIncome 1");
    ASSERT_TRUE(enter("SpaceStation"));
    run("set cash 0");
    ASSERT_EQ(run("touch CashItem0"), "ok");
    // Only the station's income counts here, without the base income: 1 x 86400 x 0.002 = 172.8.
    EXPECT_DOUBLE_EQ(DataController::cash.get(), 86400 * 0.002);
    run("frames 2");
    EXPECT_EQ(run("touch CashItem0").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("touch cashValueLabel").rfind("error: ", 0), 0u);  // not a world object
}

}  // namespace

namespace {

using ColonySceneryTest = ColonyFixture;

TEST_F(ColonySceneryTest, OnlyTheSceneryOfTheScenesStageIsSwitchedOn) {
    ASSERT_TRUE(enter("MoonColony"));
    EXPECT_EQ(run("active Scenery_Moon"), "true");
    EXPECT_EQ(run("active MoonSurface"), "true");
    EXPECT_EQ(run("active Scenery_SpaceStation"), "false");
    EXPECT_EQ(run("active Scenery_Earth"), "false");
}

}  // namespace
