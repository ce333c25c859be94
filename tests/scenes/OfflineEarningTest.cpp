#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "economy/OfflineController.hpp"
#include "platform/values/DateTime.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "support/DriverFixture.hpp"
#include "support/DriverProcess.hpp"

namespace {

class OfflineEarningScene : public DriverFixture {
protected:
    // The player leaves the game for `seconds` and comes back; the check has run.
    void awayFor(const std::string& seconds) {
        // The clock jumps while the focus is off, so the gap counts as an absence. `seconds` is
        // pasted into the command as text.
        ASSERT_EQ(run("focus off"), "ok");
        ASSERT_EQ(run("clock +" + seconds), "ok");
        ASSERT_EQ(run("focus on"), "ok");
        ASSERT_EQ(run("frames 30"), "ok");
    }
    // What this many seconds pay on a new game (base 1, no colony, no bonus).
    static double newGameEarning(double seconds) { return seconds * DataController::baseIncomePerSecond + 500000.0; }
};

TEST_F(OfflineEarningScene, FiftyHoursAwayPaysFortyEightOnceAndFillsTankAndSilo) {
    ASSERT_EQ(run("frames 60"), "ok");
    ASSERT_EQ(run("set currentFuel 5"), "ok");
    // 180,000 s are 50 hours, above the limit of 48 hours or 172,800 s, so the amount, the label
    // and the litres below all use the limit.
    awayFor("180000");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    EXPECT_EQ(run("label awayTimeLabel"), "48h 0s (MAX)");
    // Copied into a plain double, so that the later comparisons do not depend on what the saved
    // amount becomes once it is paid.
    const double due = DataController::offlineEarningDue;
    EXPECT_DOUBLE_EQ(due, newGameEarning(172800));
    EXPECT_EQ(run("label offlineEarningLabel"), "$" + OtherUtilities::addCommaToValue(due));
    EXPECT_EQ(run("label fuelEarningLabel"), "8640.0 fuel");  // 172800 s x 0.05 L/s, before any capping
    EXPECT_EQ(run("get currentFuel"), run("get maxFuel"));
    EXPECT_EQ(run("get currentSilo"), run("get maxSilo"));

    const double before = DataController::cash;
    ASSERT_EQ(run("click collectOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + due);
    EXPECT_EQ(run("active offlineEarningUI"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
    // A second click is refused because the screen is closed; the frames after it show that the
    // check does not offer the same absence again.
    EXPECT_EQ(run("click collectOnClick").rfind("error: ", 0), 0u);
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + due);
    EXPECT_EQ(run("active offlineEarningUI"), "false");
}

TEST_F(OfflineEarningScene, AnAbsenceUnderAMinuteShowsNothingAndSavesTheTimeNow) {
    ASSERT_EQ(run("frames 60"), "ok");
    awayFor("50");
    ASSERT_EQ(run("frames 60"), "ok");  // the last-seen time is saved every 16 checks
    EXPECT_EQ(run("active offlineEarningUI"), "false");
    EXPECT_EQ(run("get offlineEarningDue"), "0");
    const auto saved = DateTime::parse(run("get lastTimestamp"));
    const auto now = DateTime::parse(run("clock"));
    // Both texts must have parsed before they are dereferenced below.
    ASSERT_TRUE(saved && now);
    // The saved time has moved on to the present, so these 50 seconds cannot be added to a later
    // absence. Up to a second remains, because the saved text holds whole seconds.
    EXPECT_LE((*now - *saved).totalSeconds(), 1.0);
}

TEST_F(OfflineEarningScene, AMinuteAwayOpensTheScreenWithOneMinute) {
    ASSERT_EQ(run("frames 60"), "ok");
    awayFor("60");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    // The saved time keeps whole seconds, so up to a second more may count.
    const float away = DataController::offlineEarningAwaySeconds;
    EXPECT_GE(away, 60.0f);
    EXPECT_LT(away, 62.0f);
    // The expected text is built from the measured absence, so the extra fraction of a second
    // cannot make label and expectation differ.
    EXPECT_EQ(run("label awayTimeLabel"), OfflineController::awayTimeText(away));
    // Accepts a further second or so: "1m 0s" and "1m 1s" both begin this way.
    EXPECT_EQ(run("label awayTimeLabel").rfind("1m ", 0), 0u);
    EXPECT_DOUBLE_EQ(DataController::offlineEarningDue, newGameEarning(away));
}

TEST_F(OfflineEarningScene, TheTankFillsFirstAndTheRestGoesToTheSilo) {
    ASSERT_EQ(run("frames 60"), "ok");
    // 1,800 s at 0.01 L/s give 18 L: 10 L fill the tank from 10 to 20, and the other 8 L go into
    // the empty silo.
    ASSERT_EQ(run("set siloSpeed 0.01"), "ok");
    ASSERT_EQ(run("set currentSilo 0"), "ok");
    ASSERT_EQ(run("set currentFuel 10"), "ok");  // the tank holds 20: 10 short
    awayFor("1800");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    // The label shows the whole yield before it is split. A second more would add 0.01 L, which
    // still rounds to 18.0.
    EXPECT_EQ(run("label fuelEarningLabel"), "18.0 fuel");
    EXPECT_EQ(run("get currentFuel"), "20");
    // The tolerance equals five seconds at 0.01 L/s.
    EXPECT_NEAR(DataController::currentSilo, 8.0f, 0.05f);  // 8 L, plus the second of truncation
}

TEST_F(OfflineEarningScene, ComingBackFromALaunchPaysNothingAndClearsTheFlag) {
    ASSERT_EQ(run("frames 150"), "ok");
    ASSERT_EQ(run("gauge 1.0"), "ok");
    ASSERT_EQ(run("click launchButton"), "ok");
    ASSERT_EQ(run("advance 9"), "ok");
    ASSERT_EQ(run("click restartStageOnClick"), "ok");
    ASSERT_EQ(run("frames 60"), "ok");
    ASSERT_EQ(run("scene"), "Earth");
    // The rocket screen stands in front after a level-up and has to be closed before the in-game
    // screen is active.
    ASSERT_EQ(run("click closeNewRocketUI"), "ok");  // the level-up's new rocket
    ASSERT_EQ(run("frames 30"), "ok");
    ASSERT_EQ(run("active inGameUI"), "true");
    // Back from the pad after an hour: the launch's own flag says so.
    ASSERT_EQ(run("focus off"), "ok");
    ASSERT_EQ(run("clock +3600"), "ok");
    // Set while the focus is off, so the flag is in place when the check runs on return.
    ASSERT_EQ(run("set isJustFinishedLaunch true"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    ASSERT_EQ(run("frames 30"), "ok");
    EXPECT_EQ(run("active offlineEarningUI"), "false");
    // The flag is used up by the one return it covers; if it stayed set, the next absence would go
    // unpaid too.
    EXPECT_EQ(run("get isJustFinishedLaunch"), "False");
    EXPECT_EQ(run("get offlineEarningDue"), "0");
    // The next absence pays again.
    awayFor("3600");
    EXPECT_EQ(run("active offlineEarningUI"), "true");
    EXPECT_EQ(run("label awayTimeLabel").rfind("1h ", 0), 0u) << run("label awayTimeLabel");
}

TEST_F(OfflineEarningScene, TheVideoDoublesThePayment) {
    ASSERT_EQ(run("frames 150"), "ok");  // a video has loaded
    awayFor("7200");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    const double due = DataController::offlineEarningDue;
    // Read before the video, because watching it to the end pays at once, with no click on
    // collect.
    const double before = DataController::cash;
    ASSERT_EQ(run("click offlineEarningWatchAdOnClick"), "ok");
    ASSERT_EQ(run("ads showing"), "true");
    ASSERT_EQ(run("ads watch"), "ok");
    // The amount due and the same again for the video, in one payment that also closes the screen
    // and clears what was due.
    EXPECT_EQ(DataController::cash.get(), before + 2 * due);
    EXPECT_EQ(run("active offlineEarningUI"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
    EXPECT_EQ(run("get offlineEarningDue"), "0");
}

TEST_F(OfflineEarningScene, AClosedVideoLeavesThePaymentCollectable) {
    ASSERT_EQ(run("frames 150"), "ok");
    awayFor("7200");
    const double due = DataController::offlineEarningDue;
    const double before = DataController::cash;
    ASSERT_EQ(run("click offlineEarningWatchAdOnClick"), "ok");
    ASSERT_EQ(run("ads close"), "ok");
    ASSERT_EQ(run("frames 10"), "ok");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    // A closed video neither pays nor uses up the amount, so collecting afterwards still gives the
    // single payment.
    EXPECT_EQ(DataController::cash.get(), before);
    ASSERT_EQ(run("click collectOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + due);
}

TEST_F(OfflineEarningScene, AVideoThatFailsLeavesThePaymentCollectable) {
    // Switched off before the frames run, so that no video can have loaded by the time the button
    // is pressed.
    ASSERT_EQ(run("ads fill off"), "ok");
    ASSERT_EQ(run("frames 150"), "ok");
    awayFor("7200");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    const double due = DataController::offlineEarningDue;
    const double before = DataController::cash;
    ASSERT_EQ(run("click offlineEarningWatchAdOnClick"), "ok");
    ASSERT_EQ(run("advance 6"), "ok");  // the next load fails: the player is told
    ASSERT_EQ(run("active adFailureUI"), "true");
    EXPECT_EQ(DataController::offlineEarningDue.get(), due);
    ASSERT_EQ(run("click adFailureCloseButton"), "ok");  // back to a fresh launch scene
    // Closing the notice brings a new launch scene, which needs time to come up and run its check.
    // The loop allows 20 x 15 = 300 frames, and the assertion after it decides.
    for (int i = 0; i < 20 && run("active offlineEarningUI") != "true"; ++i) run("frames 15");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    // The same amount is offered again on the new scene; it was neither worked out afresh nor
    // added to.
    EXPECT_EQ(DataController::offlineEarningDue.get(), due);
    ASSERT_EQ(run("click collectOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + due);
}

// The advert clean-up after every failed interstitial load saves the time and
// marks an advert as just finished; neither may cost the player an absence.
TEST_F(OfflineEarningScene, FailingInterstitialLoadsDoNotEraseTheAbsence) {
    ASSERT_EQ(run("ads fill off"), "ok");
    ASSERT_EQ(run("frames 150"), "ok");
    ASSERT_EQ(run("focus off"), "ok");
    ASSERT_EQ(run("clock +7200"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    // Polls for up to 150 frames, since failing loads may be cleaned up in the meantime and the
    // moment the screen opens is not fixed.
    for (int i = 0; i < 10 && run("active offlineEarningUI") != "true"; ++i) run("frames 15");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    // A lower bound, because whole-second saving and the frames that have run can lengthen the
    // absence slightly.
    EXPECT_GE(DataController::offlineEarningAwaySeconds, 7200.0f);
}

TEST_F(OfflineEarningScene, AFocusChangeWhileTheScreenShowsKeepsTheAmount) {
    ASSERT_EQ(run("frames 60"), "ok");
    awayFor("7200");
    const double due = DataController::offlineEarningDue;
    // With nothing due, the comparison at the end would hold even if no payment were made.
    ASSERT_GT(due, 0);
    // Half a minute is below the one-minute threshold, so it must neither replace the amount on
    // screen nor close it.
    awayFor("30");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    const double before = DataController::cash;
    ASSERT_EQ(run("click collectOnClick"), "ok");
    EXPECT_EQ(DataController::cash.get(), before + due);
}

// The game in memory on a save folder, at that clock, once the launch scene is up.
std::unique_ptr<HeadlessDriver> startOnEarth(const std::filesystem::path& dir, const std::string& clock) {
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.saveDir = dir.string();
    o.clock = clock;
    auto d = std::make_unique<HeadlessDriver>(o);
    for (int i = 0; i < 600 && d->execute("scene") != "Earth"; ++i) d->execute("frames 1");
    return d;
}

// Play on another screen while the check waits is play, not absence: the
// hour away is kept as due, the ten minutes on the upgrade screen are not paid,
// and the minute away after them is.
TEST_F(OfflineEarningScene, PlayWhileTheCheckWaitsIsNotPaidAsTimeAway) {
    ASSERT_EQ(run("frames 60"), "ok");
    ASSERT_EQ(run("focus off"), "ok");
    ASSERT_EQ(run("clock +3600"), "ok");
    ASSERT_EQ(run("focus on"), "ok");
    ASSERT_EQ(run("key U"), "ok");  // before the welcome-back screen shows
    ASSERT_EQ(run("active upgradeUI"), "true");
    ASSERT_EQ(run("advance 600"), "ok");
    ASSERT_EQ(run("active offlineEarningUI"), "false");
    awayFor("60");
    ASSERT_EQ(run("key Escape"), "ok");
    for (int i = 0; i < 10 && run("active offlineEarningUI") != "true"; ++i) run("frames 15");
    ASSERT_EQ(run("active offlineEarningUI"), "true");
    // Whole seconds, and the few frames around each focus change, may count.
    const std::string away = run("label awayTimeLabel");
    EXPECT_EQ(away.rfind("1h 1m ", 0), 0u) << away << " (it was 1h 11m when play counted as absence)";
    EXPECT_LT(DataController::offlineEarningAwaySeconds, 3670.0f);
}

// A saved time outside what an absence can be (imported, or set by a tool) reads
// as its nearest end and pays at most 48 hours.
TEST_F(OfflineEarningScene, AnAwayTimeBeyondRangeReadsAsItsNearestEnd) {
    for (const char* value : {"1e30", "-1e30", "3e38"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(run(std::string("set offlineEarningAwaySeconds ") + value), "ok");
        ASSERT_EQ(run("set offlineEarningDue 10"), "ok");
        ASSERT_EQ(run("frames 30"), "ok");
        ASSERT_EQ(run("active offlineEarningUI"), "true");
        const std::string away = run("label awayTimeLabel");
        EXPECT_TRUE(away == "48h 0s (MAX)" || away == "0s") << away;
        ASSERT_EQ(run("click collectOnClick"), "ok");
    }
}

// A clock set back a day, then right again: the later last-seen time stays,
// so coming back pays nothing that was not away.
TEST(OfflineEarningProcess, AClockSetBackNeverPaysTheDayAgain) {
    const auto dir = std::filesystem::temp_directory_path() / ("rc-clockback-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Log::setEchoToStderr(false);
    auto play = [&](const std::string& clock, const std::function<void(HeadlessDriver&)>& then) {
        auto d = startOnEarth(dir, clock);
        ASSERT_EQ(d->execute("frames 60"), "ok");
        then(*d);
    };
    play("3/14/2026 9:30:00 AM", [](HeadlessDriver&) {});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        play("3/13/2026 9:31:00 AM",
             [](HeadlessDriver& d) { EXPECT_EQ(d.execute("active offlineEarningUI"), "false"); });
        play("3/14/2026 9:31:00 AM", [](HeadlessDriver& d) {
            EXPECT_EQ(d.execute("active offlineEarningUI"), "false");
            EXPECT_EQ(d.execute("get offlineEarningDue"), "0");
        });
    }
    Log::setEchoToStderr(true);
    std::filesystem::remove_all(dir);
}

// The real program killed while the screen shows: the next start offers the
// same amount, once.
TEST(OfflineEarningProcess, AKillWhileTheScreenShowsKeepsTheSameAmount) {
    const auto dir = std::filesystem::temp_directory_path() / ("rc-offline-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string due;
    std::string label;
    std::string clock;
    {
        DriverProcess game(RC_DRIVER_PATH, dir.string(), "3/14/2026 9:30:00 AM");
        ASSERT_TRUE(game.started());
        ASSERT_EQ(game.ask("frames 120"), "ok");
        ASSERT_EQ(game.ask("focus off"), "ok");
        ASSERT_EQ(game.ask("clock +7200"), "ok");
        ASSERT_EQ(game.ask("focus on"), "ok");
        ASSERT_EQ(game.ask("frames 30"), "ok");
        ASSERT_EQ(game.ask("active offlineEarningUI"), "true");
        due = game.ask("get offlineEarningDue");
        label = game.ask("label offlineEarningLabel");
        clock = game.ask("clock");
        ASSERT_TRUE(game.kill());
    }
    Log::setEchoToStderr(false);
    {
        auto started = startOnEarth(dir, clock);
        HeadlessDriver& again = *started;
        ASSERT_EQ(again.execute("frames 30"), "ok");
        ASSERT_EQ(again.execute("active offlineEarningUI"), "true");
        EXPECT_EQ(again.execute("get offlineEarningDue"), due);
        EXPECT_EQ(again.execute("label offlineEarningLabel"), label);
        const double before = DataController::cash;
        const double offered = DataController::offlineEarningDue;
        ASSERT_EQ(again.execute("click collectOnClick"), "ok");
        EXPECT_EQ(DataController::cash.get(), before + offered);
        ASSERT_EQ(again.execute("frames 30"), "ok");
        EXPECT_EQ(again.execute("active offlineEarningUI"), "false");
    }
    Log::setEchoToStderr(true);
    std::filesystem::remove_all(dir);
}

TEST(OfflineAwayTime, ReadsAsHoursMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Leading units that are zero are left out, later ones are kept: 60 gives "1m 0s". 7,507 is 2
    // x 3,600 + 5 x 60 + 7. One second below 48 hours still reads in full; at 172,800 the limit is
    // reached and the minutes give way to the (MAX) mark.
    const Case cases[] = {{42, "42s"}, {59, "59s"}, {60, "1m 0s"}, {420, "7m 0s"}, {3600, "1h 0s"},
                          {7507, "2h 5m 7s"}, {172799, "47h 59m 59s"}, {172800, "48h 0s (MAX)"}};
    for (const Case& c : cases) EXPECT_EQ(OfflineController::awayTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
