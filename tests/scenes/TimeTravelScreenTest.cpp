/*
 * Plays the time-travel screen through text commands to the driver and compares the replies,
 * strings such as "ok", "true" or a label's text, with the expected ones. A typical test brings
 * the launch scene up at a level, opens the screen, then watches videos and collects rewards, in
 * that order. Expected payouts are computed from the running controller instead of being written
 * as figures, and credited cash is read straight from the shared game state. Levels and counters
 * set by a command outlive a scene load.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/UIController_TimeTravel.hpp"
#include "launch/GameController.hpp"
#include "platform/sdk/CollectEffect.hpp"
#include "platform/values/DateTime.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "support/DriverFixture.hpp"

namespace {

// The time-travel button, screen and reward screen on the launch scene.
class TimeTravelScreenTest : public DriverFixture {
protected:
    // The level goes in before the load, so the scene starts up with it in place. A failed ASSERT
    // in a helper ends just the helper; the calling test runs on.
    void atLevel(int level) {
        ASSERT_EQ(run("set level " + std::to_string(level)), "ok");
        ASSERT_EQ(run("load Earth"), "ok");
        ASSERT_EQ(run("frames 150"), "ok");  // a video has loaded
    }
    void openScreen() {
        ASSERT_EQ(run("click timeTravelButton"), "ok");
        ASSERT_EQ(run("frames 1"), "ok");
    }
    // Presses a slot's video button and watches the video to its end.
    void watch(const std::string& button) {
        ASSERT_EQ(run("frames 150"), "ok");  // the next video has loaded
        ASSERT_EQ(run("click " + button), "ok");
        ASSERT_EQ(run("ads watch"), "ok");
    }
    bool active(const std::string& name) { return run("active " + name) == "true"; }
    static std::string cash(double amount) { return "$" + OtherUtilities::addCommaToValue(amount); }
    // Read from the running controller at each call, so a test must mind when it asks: a level
    // change between two calls can alter the answer.
    static double best() { return GameController::Instance->calculateMaxCashEarn_ForTimeTravelOnly(); }
};

TEST_F(TimeTravelScreenTest, TheButtonShowsFromLevelEight) {
    for (auto [level, shown] : {std::pair{7, false}, std::pair{8, true}}) {
        atLevel(level);
        EXPECT_EQ(active("timeTravelButton"), shown) << "level " << level;
    }
}

TEST_F(TimeTravelScreenTest, TheSlotsPayMultiplesOfTheBestLaunchPlusTheDestinationBonus) {
    struct Case {
        const char* reached;
        int bonus;
        const char* objective;
    };
    // The bonus is added to the slot's multiple, not multiplied with it. With bonus 2 the x5 slot
    // pays 2 + 5 = 7 times the best launch and the x40 slot 42 times; with bonus 10 they pay 15
    // and 50 times.
    for (Case c : {Case{"", 0, "Reach Outer Space"}, Case{"reachedSpace", 2, "Reach Moon"},
                   Case{"landedAlpha", 10, "MAX"}}) {
        // All five flags are written on each pass, because values from the previous case would
        // otherwise still be set. The empty case clears them all, "reachedSpace" sets that one
        // alone, and "landedAlpha" sets all five.
        for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
            const bool reached = std::string(c.reached) == "landedAlpha" || std::string(c.reached) == flag;
            ASSERT_EQ(run(std::string("set ") + flag + (reached ? " true" : " false")), "ok");
        }
        atLevel(8);
        openScreen();
        EXPECT_EQ(run("label earn_x5_Label"), cash(best() * (c.bonus + 5))) << c.reached;
        EXPECT_EQ(run("label earn_x10_Label"), cash(best() * (c.bonus + 10))) << c.reached;
        EXPECT_EQ(run("label earn_x40_Label"), cash(best() * (c.bonus + 40))) << c.reached;
        EXPECT_EQ(run("label increaseObjective"), c.objective);
    }
}

TEST_F(TimeTravelScreenTest, TheBestLaunchIsAFullGaugeLaunchBeforeAnyLaunch) {
    atLevel(8);
    const double level8 = best();
    // Puts a launch at a low gauge in flight, so an estimate that followed the current gauge would
    // show up as a difference from level8.
    ASSERT_EQ(run("gauge 0.3"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("frames 3"), "ok");
    EXPECT_EQ(best(), level8) << "the gauge of the launch in flight does not matter";
    EXPECT_GT(level8, 0);
}

TEST_F(TimeTravelScreenTest, ACycleOfThreeRewardsThenADayOfCoolDown) {
    atLevel(8);
    openScreen();
    EXPECT_TRUE(active("RV_x5"));
    EXPECT_TRUE(active("lock_x10"));
    EXPECT_TRUE(active("lock_x40"));
    EXPECT_EQ(run("label x40_RV_WatchCount"), "0/2 completed");
    EXPECT_EQ(run("label usageCountLabel"), "3");
    // Empties the event list, so that the search after the video sees just the events sent from
    // here on.
    run("events");

    // x5: the cash is credited when the video has been watched.
    const double start = DataController::cash;
    const double x5 = best() * 5;
    watch("RV_x5");
    EXPECT_NE(run("events").find("\"video_location\":\"TimeTravel_RV_x5\""), std::string::npos);
    EXPECT_TRUE(active("TTRewardUI"));
    EXPECT_FALSE(active("timeTravelUI"));
    EXPECT_EQ(run("label rewardUICountLabel"), "5 Launches later...");
    EXPECT_EQ(run("label rewardUIAmountLabel"), cash(x5));
    EXPECT_TRUE(active("TTRewardUI/Rocket_Level_8"));  // the pad holds a Rocket_Level_8 too
    EXPECT_EQ(DataController::cash.get(), start + x5);

    // Collecting flies ten cash icons; they pay nothing more.
    ASSERT_EQ(run("click collectionOnClick"), "ok");
    CollectEffect* icons = UIController_TimeTravel::Instance->cec;
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->icons().size(), 10u);
    ASSERT_EQ(run("frames 60"), "ok");
    EXPECT_FALSE(icons->isPlaying());
    EXPECT_EQ(UIController_TimeTravel::Instance->iconsLanded(), 10);
    EXPECT_EQ(DataController::cash.get(), start + x5);
    EXPECT_TRUE(active("timeTravelUI"));
    EXPECT_TRUE(active("claimed_x5"));
    EXPECT_TRUE(active("RV_x10"));
    EXPECT_EQ(run("label usageCountLabel"), "2");

    watch("RV_x10");
    EXPECT_EQ(run("label rewardUICountLabel"), "10 Launches later...");
    ASSERT_EQ(run("click collectionOnClick"), "ok");
    EXPECT_TRUE(active("RV_x40"));

    // x40 takes two videos; the first pays nothing.
    const double beforeX40 = DataController::cash;
    watch("RV_x40");
    EXPECT_EQ(run("label x40_RV_WatchCount"), "1/2 completed");
    EXPECT_FALSE(active("TTRewardUI"));
    EXPECT_EQ(DataController::cash.get(), beforeX40);
    watch("RV_x40");
    EXPECT_EQ(run("label rewardUICountLabel"), "40 Launches later...");
    EXPECT_EQ(DataController::cash.get(), beforeX40 + best() * 40);
    ASSERT_EQ(run("click collectionOnClick"), "ok");

    // The day of rest starts at the next refresh.
    const DateTime now = *DateTime::parse(run("clock"));
    EXPECT_TRUE(active("onCoolDownGroup"));
    // The reply holds each line break as a backslash followed by n, hence the doubled backslashes.
    EXPECT_EQ(run("label coolDownGroupLabel"), "Available in\\n\\n24.0 hrs");
    EXPECT_EQ(run("label x40_RV_WatchCount"), "2/2 completed");
    EXPECT_FALSE(active("usageGroup"));
    const DateTime end = *DateTime::parse(run("get TTCoolDownFinishTimeStamps"));
    EXPECT_LE(end - now.addDays(1), TimeSpan::fromSeconds(1));

    // 86,400 seconds is exactly 24 hours. The frames afterwards give the screen time to notice:
    // the cycle starts again with the count at 0 and the stored end emptied.
    ASSERT_EQ(run("clock +86400"), "ok");
    ASSERT_EQ(run("frames 16"), "ok");
    EXPECT_TRUE(active("RV_x5"));
    EXPECT_EQ(run("get TT_RV_WatchCount"), "0");
    EXPECT_EQ(run("get TTCoolDownFinishTimeStamps"), "");
}

TEST_F(TimeTravelScreenTest, TheSlotsShowTheFiguresOfTheMomentTheScreenComesBack) {
    atLevel(8);
    openScreen();
    watch("RV_x5");
    ASSERT_FALSE(active("timeTravelUI"));
    // The best launch changes while the screen is hidden behind the reward screen.
    ASSERT_EQ(run("set level 12"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    const double now = best();
    ASSERT_EQ(run("click collectionOnClick"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    ASSERT_TRUE(active("timeTravelUI"));
    EXPECT_EQ(run("label earn_x5_Label"), cash(now * 5));
    EXPECT_EQ(run("label earn_x10_Label"), cash(now * 10));
    EXPECT_EQ(run("label earn_x40_Label"), cash(now * 40));
}

TEST_F(TimeTravelScreenTest, ARewardIsKeptWhenTheSceneChangesBeforeItIsCollected) {
    atLevel(8);
    openScreen();
    const double start = DataController::cash;
    const double x5 = best() * 5;
    watch("RV_x5");
    ASSERT_TRUE(active("TTRewardUI"));
    // Loading here skips the collecting click altogether, so the credit and the count of 1 have to
    // come from the end of the video itself.
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 5"), "ok");
    EXPECT_EQ(DataController::cash.get(), start + x5);
    EXPECT_EQ(run("get TT_RV_WatchCount"), "1");
}

TEST_F(TimeTravelScreenTest, APastOrUnreadableCoolDownIsOver) {
    // "garbage" is stored as it is, while "past" is swapped for a time one second before the
    // driver's clock. The loop variable is a copy, so it can be overwritten, and failure messages
    // show the value really used.
    for (std::string coolDown : {std::string("garbage"), std::string("past")}) {
        if (coolDown == "past") coolDown = DateTime::parse(run("clock"))->addSeconds(-1).toString();
        // A count of 4 is a finished cycle: one video for x5, one for x10 and two for x40. With
        // the cool-down over, the screen must go back to the first slot and empty the stored time.
        ASSERT_EQ(run("set TT_RV_WatchCount 4"), "ok");
        ASSERT_EQ(run("set TTCoolDownFinishTimeStamps " + coolDown), "ok");
        atLevel(8);
        openScreen();
        EXPECT_TRUE(active("RV_x5")) << coolDown;
        EXPECT_FALSE(active("onCoolDownGroup")) << coolDown;
        EXPECT_EQ(run("get TTCoolDownFinishTimeStamps"), "");
    }
}

TEST_F(TimeTravelScreenTest, WithoutAVideoReadyOnlyTheWaitingPanelShows) {
    ASSERT_EQ(run("ads fill off"), "ok");
    ASSERT_EQ(run("set level 8"), "ok");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 150"), "ok");
    openScreen();
    EXPECT_TRUE(active("connectingGroup"));
    for (const char* slot : {"RV_x5", "RV_x10", "RV_x40", "onCoolDownGroup"}) EXPECT_FALSE(active(slot)) << slot;
}

TEST_F(TimeTravelScreenTest, TheFreeFirstTimeTravelReplacesTheVideoButton) {
    atLevel(8);
    openScreen();
    UIController_TimeTravel::Instance->enableRVx5FREE();
    ASSERT_EQ(run("frames 16"), "ok");
    EXPECT_TRUE(active("RV_x5_FREE"));
    EXPECT_FALSE(active("RV_x5")) << "the refresh does not put the video button beside it";

    const double start = DataController::cash;
    ASSERT_EQ(run("click RV_x5_FREE"), "ok");
    EXPECT_EQ(DataController::cash.get(), start + best() * 5);
    // The free travel pays at the click, without a video, and leaves the watch count at 0. That is
    // why the x5 video button, and not x10, is offered once the reward is collected.
    EXPECT_EQ(run("get TT_RV_WatchCount"), "0");
    ASSERT_EQ(run("click collectionOnClick"), "ok");
    ASSERT_EQ(run("frames 16"), "ok");
    EXPECT_TRUE(active("RV_x5"));
    EXPECT_FALSE(active("RV_x5_FREE"));
}

TEST_F(TimeTravelScreenTest, ThePerformanceBarRisesOnlyAfterANewDestination) {
    ASSERT_EQ(run("set reachedSpace true"), "ok");
    atLevel(8);
    openScreen();
    UIController_TimeTravel* tt = UIController_TimeTravel::Instance;
    EXPECT_TRUE(tt->movePerfBar);
    // The new level is already stored while the bar is still moving, so it is saved when the
    // screen opens and not when the bar arrives.
    EXPECT_EQ(run("get TT_LastPerfLvl"), "1");
    ASSERT_EQ(run("advance 3"), "ok");
    EXPECT_FALSE(tt->movePerfBar);
    EXPECT_FLOAT_EQ(tt->performanceBar->transform().localPosition.y, 0.89f);

    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    openScreen();
    // The instance is fetched again after the load, as the earlier pointer was taken from the
    // scene that has been replaced.
    tt = UIController_TimeTravel::Instance;
    EXPECT_FALSE(tt->movePerfBar) << "the same level: placed at once";
    EXPECT_FLOAT_EQ(tt->performanceBar->transform().localPosition.y, 0.89f);
}

}  // namespace
