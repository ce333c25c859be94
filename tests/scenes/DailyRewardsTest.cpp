/*
 * Drives the launch scene with text commands and checks when the daily reward list opens by
 * itself, what it pays and what it merely shows. A test writes a start date into the saved game,
 * and the distance from that date to the driver's clock gives today's day number, counted from
 * zero. startedAt sets the date and the last day taken, then runs frames so that the check can
 * act. Cash and fuel to compare with have to be read before startedAt, because the reward may be
 * paid inside it.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/DriverFixture.hpp"

namespace {

// The launch scene as a player meets the daily rewards, on the driver's clock
// (the fixture starts it at 3/14/2026 9:30:00 AM).
class DailyRewardsScene : public DriverFixture {
protected:
    // The game as if it had been started at `startedAt`, today's reward not yet taken
    // unless `lastTaken` says otherwise; then the check has had time to run.
    void startedAt(const std::string& startedAt, int lastTaken = -1) {
        // The dates go in before the frames run, so the check meets both values together. With the
        // default of -1 even day 0 still counts as open.
        ASSERT_EQ(run("set newGameStartedAt " + startedAt), "ok");
        ASSERT_EQ(run("set lastDailyReward " + std::to_string(lastTaken)), "ok");
        ASSERT_EQ(run("frames 60"), "ok");  // past the one-second check
    }
};

TEST_F(DailyRewardsScene, AScriptedNewGameHasTakenTodaysRewardAndStartsOnTheLaunchScreen) {
    ASSERT_EQ(run("frames 60"), "ok");
    EXPECT_EQ(run("get lastDailyReward"), "0");
    EXPECT_EQ(run("active dailyRewardUI"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
}

TEST_F(DailyRewardsScene, OnDayZeroTheNewGameRewardShowsAndPaysOnce) {
    ASSERT_EQ(run("frames 30"), "ok");
    // Cash is noted before the start date moves; after startedAt the 1000 would already be in it.
    const double cash = std::stod(run("get cash"));
    run("events");
    // Two hours before the driver's 9:30 on the same day, so no full day has passed and today is
    // day 0.
    startedAt("3/14/2026 7:30:00 AM");
    ASSERT_EQ(run("active dailyRewardUI"), "true");
    EXPECT_EQ(run("label dailyRewardEntry0/dailyRewardText"), "New Game :\\nCredit +1000");
    EXPECT_EQ(run("label dailyRewardEntry1/dailyRewardText"), "Day 2 :\\nCredit +500 Million");
    EXPECT_EQ(run("active dailyRewardEntry0/iconAnimated"), "true");
    EXPECT_EQ(run("active dailyRewardEntry1/iconStatic"), "false");
    EXPECT_EQ(std::stod(run("get cash")), cash + 1000);
    EXPECT_EQ(run("get lastDailyReward"), "0");
    const std::string events = run("events");
    EXPECT_NE(events.find("{\"sink\":\"AppsFlyerController\",\"name\":\"daily_award_collect\",\"params\":"
                          "{\"player_level\":\"1\",\"item_type\":\"Credit +1000\",\"item_quantity\":\"1000\"}}"),
              std::string::npos)
        << events;

    // Nothing to collect: the close button goes back, and today does not pay again.
    ASSERT_EQ(run("click closeDailyRewardUI"), "ok");
    EXPECT_EQ(run("active inGameUI"), "true");
    // Loading the scene again gives the check a fresh start with day 0 already taken. Cash must
    // still be just 1000 above the first reading.
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("frames 60"), "ok");
    EXPECT_EQ(run("active dailyRewardUI"), "false");
    EXPECT_EQ(std::stod(run("get cash")), cash + 1000);
}

TEST_F(DailyRewardsScene, TwoDaysLaterDayOneIsLostAndDayTwoPaysAfterTheOfflineScreen) {
    ASSERT_EQ(run("set newGameStartedAt 3/14/2026 9:30:00 AM"), "ok");
    ASSERT_EQ(run("frames 60"), "ok");
    const int speed = std::stoi(run("get speedBonus"));
    ASSERT_EQ(run("focus off"), "ok");
    // 172800 seconds are 2 x 86400, so the clock goes from 3/14 to 3/16 at 9:30 and today becomes
    // day 2. Moving it between losing and regaining focus makes the two days count as time away.
    ASSERT_EQ(run("clock +172800"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    ASSERT_EQ(run("frames 60"), "ok");
    // The earnings of the time away come first; the daily list waits for them.
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    EXPECT_EQ(run("active dailyRewardUI"), "false");
    EXPECT_EQ(run("get lastDailyReward"), "0");
    const double beforeCollect = std::stod(run("get cash"));
    ASSERT_EQ(run("click collectOnClick"), "ok");
    // Read after the offline earnings are collected, so that a later change in cash could come
    // from the daily reward alone.
    const double afterCollect = std::stod(run("get cash"));
    ASSERT_GT(afterCollect, beforeCollect);
    ASSERT_EQ(run("frames 40"), "ok");

    ASSERT_EQ(run("active dailyRewardUI"), "true");
    EXPECT_EQ(run("get lastDailyReward"), "2");
    EXPECT_EQ(std::stoi(run("get speedBonus")), speed + 2);
    // Day 2 pays speed, so cash has to stand still. Day 1 was skipped and its 500 million is not
    // paid afterwards, although its entry shows the static icon like a past day.
    EXPECT_EQ(std::stod(run("get cash")), afterCollect);  // not day 1's 500 million
    EXPECT_EQ(run("active dailyRewardEntry2/iconAnimated"), "true");
    EXPECT_EQ(run("active dailyRewardEntry1/iconStatic"), "true");
    EXPECT_EQ(run("active dailyRewardEntry3/iconStatic"), "false");
}

TEST_F(DailyRewardsScene, FromDayNineTheListGlidesToTodayAndOnDayEightItStaysAtTheTop) {
    // From 3/5 9:00 to 3/14 9:30 is nine days and half an hour, so today is day 9. Entry names
    // count from zero and labels from one, which is why dailyRewardEntry9 reads "Day 10".
    startedAt("3/5/2026 9:00:00 AM", 3);  // day 9
    ASSERT_EQ(run("active dailyRewardUI"), "true");
    EXPECT_EQ(run("label dailyRewardEntry9/dailyRewardText"), "Day 10 :\\nCredit +1aa");
    ASSERT_EQ(run("advance 1.5"), "ok");
    EXPECT_EQ(run("centred dailyRewardScrollView"), "dailyRewardEntry9");

    ASSERT_EQ(run("click closeDailyRewardUI"), "ok");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("clock +0"), "ok");
    startedAt("3/6/2026 9:00:00 AM", 3);  // day 8
    ASSERT_EQ(run("active dailyRewardUI"), "true");
    ASSERT_EQ(run("advance 1.5"), "ok");
    // 0.001 is the position at the top of the list; the wheel test below reaches 1.000 at the
    // other end. Entry 2 is centred there, so today's entry 8 was not scrolled to.
    EXPECT_EQ(run("scroll dailyRewardScrollView"), "0.001");
    EXPECT_EQ(run("centred dailyRewardScrollView"), "dailyRewardEntry2");
}

// One start date on which nothing may be paid; the name becomes the last part of the test's name.
struct NoReward {
    const char* name;
    const char* startedAt;
};

class DailyRewardsNotDue : public DailyRewardsScene, public ::testing::WithParamInterface<NoReward> {};

TEST_P(DailyRewardsNotDue, NothingShowsOrPays) {
    ASSERT_EQ(run("frames 30"), "ok");
    const std::string cash = run("get cash");
    startedAt(GetParam().startedAt);  // no day taken yet
    // Sixty frames on top of those in startedAt, so that a late payment would be caught as well.
    ASSERT_EQ(run("frames 60"), "ok");
    EXPECT_EQ(run("active dailyRewardUI"), "false");
    EXPECT_EQ(run("get lastDailyReward"), "-1");
    EXPECT_EQ(run("get cash"), cash);
}

// February 2026 has 28 days, so 2/27 to 3/14 is 1 + 14 = 15 days and 2/12 is 16 + 14 = 30. The
// list ends at entry 14, so both lie past it. The dates ahead of the clock would give a negative
// time played.
INSTANTIATE_TEST_SUITE_P(
    Starts, DailyRewardsNotDue,
    ::testing::Values(NoReward{"DayFifteen", "2/27/2026 9:00:00 AM"}, NoReward{"DayThirty", "2/12/2026 9:00:00 AM"},
                      NoReward{"StartAnHourAhead", "3/14/2026 10:30:00 AM"},
                      NoReward{"StartTwoDaysAhead", "3/16/2026 9:30:00 AM"}, NoReward{"NoStart", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsScene, ARocketFuelRewardFillsTankAndCapacityAlike) {
    ASSERT_EQ(run("frames 30"), "ok");
    const double maxFuel = std::stod(run("get maxFuel"));
    const double fuel = std::stod(run("get currentFuel"));
    startedAt("3/9/2026 9:00:00 AM", 4);  // day 5: "Rocket Fuel +10"
    ASSERT_EQ(run("active dailyRewardUI"), "true");
    EXPECT_EQ(std::stod(run("get maxFuel")), maxFuel + 10);
    EXPECT_EQ(std::stod(run("get currentFuel")), fuel + 10);
}

TEST_F(DailyRewardsScene, NoRewardDuringAFlight) {
    ASSERT_EQ(run("frames 30"), "ok");
    // The launch has to come before startedAt, whose frames would otherwise let the check pay on
    // the pad.
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    startedAt("3/14/2026 7:30:00 AM");
    EXPECT_EQ(run("active dailyRewardUI"), "false");
    EXPECT_EQ(run("get lastDailyReward"), "-1");
}

TEST_F(DailyRewardsScene, TheLaunchScreenButtonShowsTheListWithoutPaying) {
    // 3/10 9:00 is four days and half an hour back. The last day taken equals today, so the list
    // stays closed until the button opens it.
    startedAt("3/10/2026 9:00:00 AM", 4);  // day 4 is today and taken
    ASSERT_EQ(run("active dailyRewardUI"), "false");
    const std::string cash = run("get cash");
    ASSERT_EQ(run("click dailyRewardButton"), "ok");
    ASSERT_EQ(run("active dailyRewardUI"), "true");
    EXPECT_EQ(run("active dailyRewardEntry4/iconAnimated"), "true");
    EXPECT_EQ(run("active dailyRewardEntry3/iconStatic"), "true");
    EXPECT_EQ(run("active dailyRewardEntry5/iconStatic"), "false");
    EXPECT_EQ(run("get cash"), cash);
    EXPECT_EQ(run("get lastDailyReward"), "4");

    // Opening it again lists every day once.
    ASSERT_EQ(run("click closeDailyRewardUI"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_EQ(run("click dailyRewardButton"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("active dailyRewardEntry4"), "true");  // one of that name, not two
    EXPECT_EQ(run("active dailyRewardEntry14"), "true");

    // The keyboard: Tab lands on the scroll bar, Down scrolls, Escape closes.
    ASSERT_EQ(run("key Tab"), "dailyRewardScrollBar");
    ASSERT_EQ(run("key Down"), "dailyRewardScrollBar");
    EXPECT_NE(run("scroll dailyRewardScrollView"), "0.001");
    ASSERT_EQ(run("scroll dailyRewardScrollView wheel 100"), "ok");
    EXPECT_EQ(run("scroll dailyRewardScrollView"), "1.000");
    EXPECT_EQ(run("centred dailyRewardScrollView"), "dailyRewardEntry12");
    ASSERT_EQ(run("key Escape"), "ok");
    EXPECT_EQ(run("active dailyRewardUI"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // the answer begins with "error: ".
    EXPECT_EQ(run("scroll dailyRewardScrollView wheel 1").rfind("error: ", 0), 0u);  // not on screen
}

}  // namespace
