#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/UFO_RV.hpp"
#include "state/DataController.hpp"
#include "support/ColonyFixture.hpp"

namespace {

using ColonyJourney = ColonyFixture;

// Fly to space, arrive, build the station's first module, go home and come
// back to offline pay that includes the station.
TEST_F(ColonyJourney, AFlightToSpaceLeadsToTheStationWhoseIncomeIsPaidOffline) {
    run("frames 150");
    // Level 3 flies on to 31.2 km, past space at 25 km.
    ASSERT_TRUE(flyTo("SpaceStation", {.level = 3, .maxSpeed = 60, .fuel = 200}));

    DataController::cash = DataController::cash + 2000.0;
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    EXPECT_EQ(run("get spaceStationLevel"), "1");
    ASSERT_EQ(run("click backToEarnButtonOnClick"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 60");
    // The level the flight won brings a new rocket to look at first.
    if (run("active closeNewRocketUI") == "true") run("click closeNewRocketUI");
    if (run("active offlineEarningUI") == "true") run("click collectOnClick");

    run("focus off");
    run("clock +10800");
    run("focus on");
    run("frames 30");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    const float away = DataController::offlineEarningAwaySeconds;
    // On the launch scene the base's bonus comes on top of the colonies' income.
    EXPECT_DOUBLE_EQ(DataController::offlineEarningDue.get(),
                     DataController::getTotalOfflineEarning_PerSecond() * away + 500000.0);
    EXPECT_GT(DataController::getTotalOfflineEarning_PerSecond(), DataController::baseIncomePerSecond);
}

using SaucerVideo = ColonyFixture;

TEST_F(SaucerVideo, AWatchedVideoMovesTheSaucerOnAndPaysTheBonus) {
    run("set spaceStationLevel 2");
    run("set spaceStationIncome 1");
    ASSERT_TRUE(enter("SpaceStation"));
    run("frames 150");  // a video is ready
    run("set cash 0");
    run("events");
    ASSERT_NE(UFO_RV::Instance, nullptr);
    UFO_RV::Instance->ufoRV_Start();
    auto events = nlohmann::json::parse(run("events"));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "rv_random");
    EXPECT_EQ(events[0]["params"]["video_location"], "RandomRV_SpaceStation");
    ASSERT_EQ(run("ads showing"), "true");
    EXPECT_EQ(DataController::cash.get(), 0.0);
    ASSERT_EQ(run("ads watch"), "ok");
    EXPECT_DOUBLE_EQ(DataController::cash.get(),
                     DataController::getTotalOfflineEarning_PerSecond() * 86400 * static_cast<double>(0.05f));
}

TEST_F(SaucerVideo, AVideoFinishedAfterLeavingTheSceneIsSkippedNotPaidToAnotherSaucer) {
    run("set spaceStationLevel 2");
    run("set landedMoon true");
    ASSERT_TRUE(enter("SpaceStation"));
    run("frames 150");
    UFO_RV::Instance->ufoRV_Start();
    ASSERT_EQ(run("ads showing"), "true");
    run("load MoonColony");
    ASSERT_TRUE(waitForScene("MoonColony"));
    run("frames 2");
    run("set cash 0");
    ASSERT_EQ(run("ads watch"), "ok");
    run("frames 2");
    EXPECT_EQ(DataController::cash.get(), 0.0);
    EXPECT_EQ(run("get randomRVCollectCount"), "0");
}

}  // namespace
