/*
 * Plays the launch scene through the driver's text commands and checks what a session reports,
 * saves and pays. Reading "events" hands over what was sent since the previous read, so a test
 * reads it either to inspect the events or to discard them before the step it cares about. The
 * payment tests go through launch, level-up screen, video and restart, and compare cash with a
 * figure taken before the video. Setup commands are asserted to answer "ok", because a later check
 * would prove nothing if an earlier step had been refused. The last two tests start from values at
 * the edge of the integer range.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "launch/GameController.hpp"
#include "state/DataController.hpp"
#include "support/DriverFixture.hpp"

namespace {

using GameFlowTest = DriverFixture;

// The events of one sink and name, in the order sent.
std::vector<nlohmann::json> named(const nlohmann::json& events, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events) {
        // An event of another name is skipped, so a name that was not sent gives an empty vector,
        // which is how tests check for absence.
        if (e["name"] == name) out.push_back(e);
    }
    return out;
}

TEST_F(GameFlowTest, AFirstStartReportsTheFirstTutorialStepToBothSinks) {
    auto events = nlohmann::json::parse(run("events"));
    auto ftue = named(events, "ftue_flow");
    // Must be fatal: the lines below index the vector, which would be out of bounds with fewer
    // than two events.
    ASSERT_EQ(ftue.size(), 2u);
    EXPECT_EQ(ftue[0]["sink"], "AppsFlyerController");
    EXPECT_EQ(ftue[1]["sink"], "FBController");
    EXPECT_EQ(ftue[0]["params"]["ftue_step"], "0");
    EXPECT_EQ(named(events, "Start:game").size(), 1u);
}

TEST_F(GameFlowTest, AStartIsTheFirstFocusGainAndSendsActivatedAppOnceToEachSink) {
    auto events = nlohmann::json::parse(run("events"));
    auto activated = named(events, "activatedApp");
    ASSERT_EQ(activated.size(), 2u);
    EXPECT_EQ(activated[0]["sink"], "AppsFlyerController");
    EXPECT_EQ(activated[1]["sink"], "FBController");
    EXPECT_TRUE(activated[0]["params"].empty());
    // The read above emptied the journal, so the next one covers just these 30 frames and shows
    // that running on does not count as a new activation.
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_TRUE(named(nlohmann::json::parse(run("events")), "activatedApp").empty());

    // Each return to the game counts again; leaving it sends nothing.
    ASSERT_EQ(run("focus off"), "ok");
    EXPECT_TRUE(named(nlohmann::json::parse(run("events")), "activatedApp").empty());
    ASSERT_EQ(run("focus on"), "ok");
    EXPECT_EQ(named(nlohmann::json::parse(run("events")), "activatedApp").size(), 2u);
}

TEST_F(GameFlowTest, ANewGamesFirstSessionKeepsTheRemoteVariables) {
    ASSERT_EQ(run("frames 90"), "ok");  // the demo network's variables have long arrived
    EXPECT_EQ(run("get hasStarted"), "True");
    EXPECT_EQ(run("get interstitial_shown"), "1");
    EXPECT_EQ(run("get min_level_show_ad"), "3");
    EXPECT_EQ(run("get interstitial_delay"), "90");
    EXPECT_EQ(run("get experiment_group"), "demo_a");
}

TEST_F(GameFlowTest, AWatchedLevelUpVideoDoublesTheCollectedCash) {
    ASSERT_EQ(run("frames 150"), "ok");  // the demo network has a video ready
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 9"), "ok");
    ASSERT_EQ(run("active levelUpUI"), "true");
    // Taken while the finished launch still stands, before the video and the restart can change
    // the figures it is worked out from.
    const double earned = GameController::Instance->calculateCashEarn();
    const double before = DataController::cash;
    // Discards the events so far, so an incent_reward found below must come from the video.
    run("events");

    ASSERT_EQ(run("click watchAdOnClick"), "ok");
    ASSERT_EQ(run("ads showing"), "true");
    ASSERT_EQ(run("ads watch"), "ok");
    auto events = nlohmann::json::parse(run("events"));
    auto rewards = named(events, "incent_reward");
    ASSERT_FALSE(rewards.empty()) << events.dump();

    // Cash is compared after the restart, which collects the launch: single earnings plus the
    // video's second share make 2 * earned.
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + 2 * earned);  // exactly, not just to 15 digits
    EXPECT_EQ(run("get level"), "2");
}

TEST_F(GameFlowTest, ADismissedVideoPaysNothing) {
    ASSERT_EQ(run("frames 150"), "ok");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 9"), "ok");
    const double earned = GameController::Instance->calculateCashEarn();
    const double before = DataController::cash;
    ASSERT_EQ(run("click watchAdOnClick"), "ok");
    // Closes the video without finishing it, so the restart below collects the launch at its
    // single value.
    ASSERT_EQ(run("ads close"), "ok");
    EXPECT_EQ(run("ads showing"), "false");
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + earned);
}

TEST_F(GameFlowTest, AdsCommandsCheckTheirWords) {
    // rfind with position 0 can match at the very start alone, so a result of 0 means the answer
    // begins with "error: ".
    EXPECT_EQ(run("ads").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("ads fill maybe").rfind("error: ", 0), 0u);
    EXPECT_EQ(run("ads watch").rfind("error: ", 0), 0u);  // nothing is showing
    EXPECT_EQ(run("ads fill off"), "ok");
    EXPECT_EQ(run("ads consent applies"), "ok");
}

}  // namespace

// Only a debug edit reaches the top of these ranges; a level up there must not wrap round.
TEST_F(GameFlowTest, ALevelUpAtTheTopOfTheRangeStaysThereInsteadOfWrappingRound) {
    ASSERT_EQ(run("frames 150"), "ok");
    // Two below 2147483647, the largest signed 32-bit value. The level-up must end exactly on that
    // limit; a sum that wrapped round would read as negative.
    ASSERT_EQ(run("set maxSpeed 2147483645"), "ok");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 12"), "ok");
    ASSERT_EQ(run("active levelUpUI"), "true");
    // The level still goes from 1 to 2, which proves that the level-up ran and that maxSpeed was
    // raised by it.
    EXPECT_EQ(run("get level"), "2");
    EXPECT_EQ(run("get maxSpeed"), "2147483647");

}

TEST_F(GameFlowTest, ARocketAtTheHighestLevelThereIsStaysThere) {
    ASSERT_EQ(run("frames 150"), "ok");
    ASSERT_EQ(run("set level 2147483647"), "ok");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 12"), "ok");
    // Without this check an unchanged level could simply mean that the launch earned no level-up.
    ASSERT_EQ(run("active levelUpUI"), "true");
    EXPECT_EQ(run("get level"), "2147483647");
}
