/*
 * Tests how planned notices are shown while the game runs, kept in a file in the save folder, and
 * given to the user's systemd manager when the game quits. A fake desktop stands in for showing
 * notices, running commands and reading the real-time clock, so most tests neither wait nor touch
 * the system. Plans go in through schedule, poll shows what is due and writes changes, and
 * handOver turns the remaining ones into timers. Building another object on the same folder plays
 * the part of the next start, which reads the file and stops those timers. The last test runs real
 * helper processes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/demo/DesktopNotifications.hpp"
#include "platform/engine/Log.hpp"

namespace {

using Notification = LocalNotifications::Notification;
using Repeat = LocalNotifications::Repeat;

// Fire dates and poll times are given as offsets from this moment, so no test depends on the
// actual date. Its time of day, 09:30:00, reappears in the calendar rule expected for a daily
// notice.
const DateTime t0 = DateTime::fromParts(2026, 3, 14, 9, 30, 0);

Notification notice(const std::string& title, double afterSeconds, Repeat repeat = Repeat::None) {
    Notification n;
    n.title = title;
    n.message = title + " (message)";
    n.fireDate = t0.addSeconds(afterSeconds);
    n.repeat = repeat;
    return n;
}

// A desktop that records what it is asked to show and run.
struct FakeDesktop {
    std::vector<std::string> shown;
    std::vector<std::vector<std::string>> ran;
    bool userManager = true;
    // The fake gives this for every command: 0 means accepted, a positive code refused, and -1
    // that the helper did not answer in time.
    int exitCode = 0;
    double realSeconds = 1000;  // the real-time clock, moved by hand

    // The functions keep a pointer to this object and read its fields when called. A test can
    // therefore change userManager or exitCode after building the notifications, but the
    // FakeDesktop must outlive them. As a fixture member it does, because the tests' local objects
    // are destroyed first.
    DesktopNotifications::Backend backend() {
        DesktopNotifications::Backend b;
        b.show = [this](const Notification& n) {
            shown.push_back(n.title);
            return true;
        };
        b.run = [this](const std::vector<std::string>& argv) {
            ran.push_back(argv);
            return exitCode;
        };
        b.userManagerPresent = [this] { return userManager; };
        b.realSeconds = [this] { return realSeconds; };
        return b;
    }
};

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // The process id and the test name keep tests running at the same time out of each other's
        // folder. The folder is removed before it is created, in case an earlier process with the
        // same id left files behind.
        dir = std::filesystem::temp_directory_path() /
              ("rc-notices-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Log::setEchoToStderr(true);
    }
    std::filesystem::path dir;
    FakeDesktop desktop;
};

TEST_F(DesktopNotificationsTest, ShowsWhatFallsDueOnceAndMovesADailyOneToTheNextDay) {
    DesktopNotifications n(dir.string(), desktop.backend(), "/usr/bin/rocket-colony");
    n.schedule(notice("silo", 3600));
    n.schedule(notice("daily", 60, Repeat::Daily));
    n.poll(t0.addSeconds(59));
    EXPECT_TRUE(desktop.shown.empty());
    // A notice is due at its exact second: nothing shows at 59, it shows at 60, and at 61 it is
    // not shown again. The daily one stays planned for 60 seconds past t0 on the next day, while
    // the single one is gone once shown.
    n.poll(t0.addSeconds(60));
    n.poll(t0.addSeconds(61));
    ASSERT_EQ(desktop.shown, std::vector<std::string>{"daily"});
    n.poll(t0.addSeconds(3600));
    EXPECT_EQ(desktop.shown, (std::vector<std::string>{"daily", "silo"}));
    const auto left = n.pending();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].title, "daily");
    EXPECT_EQ(left[0].fireDate, t0.addSeconds(60).addDays(1));
}

TEST_F(DesktopNotificationsTest, PlansSurviveARestartInTheSaveFolder) {
    {
        DesktopNotifications n(dir.string(), desktop.backend(), "/usr/bin/rocket-colony");
        n.schedule(notice("silo", 3600));
        n.poll(t0);  // plans reach the disk with the frame
    }
    DesktopNotifications again(dir.string(), desktop.backend(), "/usr/bin/rocket-colony");
    ASSERT_EQ(again.pending().size(), 1u);
    EXPECT_EQ(again.pending()[0].title, "silo");
    EXPECT_EQ(again.pending()[0].fireDate, t0.addSeconds(3600));
}

// What a fresh start would find in the save folder.
std::vector<std::string> plannedOnDisk(const std::filesystem::path& dir) {
    // The reader does not use the fake desktop, so looking at the file adds nothing to the shown
    // notices or the recorded commands.
    DesktopNotifications reader(dir.string(), DesktopNotifications::silentBackend(), "");
    std::vector<std::string> titles;
    for (const auto& n : reader.pending()) titles.push_back(n.title);
    return titles;
}

TEST_F(DesktopNotificationsTest, ReplansReachTheFileAtMostOnceASecondOfRealTimeAndAllOfThemOnFlush) {
    DesktopNotifications n(dir.string(), desktop.backend(), "/usr/bin/rocket-colony");
    n.schedule(notice("first", 3600));
    n.poll(t0);  // the first change is written at once
    EXPECT_EQ(plannedOnDisk(dir), std::vector<std::string>{"first"});

    // A fast game re-plans many times within the same real second: the file waits.
    n.cancelAll();
    n.schedule(notice("second", 3600));
    // The first write happened at 1000 on the real-time clock. At 1000.5 the file still waits, and
    // at 1001 a full second has passed, so it is written. The game time given to poll moves on by
    // 5 seconds each time and makes no difference.
    desktop.realSeconds += 0.5;
    n.poll(t0.addSeconds(5));
    EXPECT_EQ(plannedOnDisk(dir), std::vector<std::string>{"first"});
    desktop.realSeconds += 0.5;
    n.poll(t0.addSeconds(10));
    EXPECT_EQ(plannedOnDisk(dir), std::vector<std::string>{"second"});

    // Focus loss writes the latest plan whenever the last write was.
    n.cancelAll();
    n.schedule(notice("third", 3600));
    // The real-time clock still stands at the moment of the last write, so this poll leaves the
    // file alone and the plan exists only in memory until flush.
    n.poll(t0.addSeconds(15));
    EXPECT_EQ(plannedOnDisk(dir), std::vector<std::string>{"second"});
    n.flush();
    EXPECT_EQ(plannedOnDisk(dir), std::vector<std::string>{"third"});

    // And quitting does too.
    n.cancelAll();
    n.schedule(notice("fourth", 3600));
    // Without a user manager no timers can be made, but handOver must still save the plan for the
    // next start.
    desktop.userManager = false;
    n.handOver(t0.addSeconds(20));
    EXPECT_EQ(plannedOnDisk(dir), std::vector<std::string>{"fourth"});
}

TEST_F(DesktopNotificationsTest, ADamagedPlanFileStartsEmpty) {
    { std::ofstream(dir / "notifications.json") << "{ not json"; }
    DesktopNotifications n(dir.string(), desktop.backend(), "/usr/bin/rocket-colony");
    EXPECT_TRUE(n.pending().empty());
}

TEST_F(DesktopNotificationsTest, QuitHandsPendingNoticesToTheUserManagerAsArgumentVectors) {
    DesktopNotifications n(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
    Notification silo = notice("Fuel; rm -rf ~ $(x)", 3600);  // stays one argument: no shell sees it
    silo.largeIcon = "/opt/rc/icon.png";
    n.schedule(silo);
    // Due at 09:30:15 on the following day, one day and 15 seconds after t0. Being a daily notice,
    // it becomes a calendar rule for that time of day, while the single notice becomes a delay of
    // 3600 seconds counted from the time given to handOver.
    n.schedule(notice("daily", 86400 + 15, Repeat::Daily));
    ASSERT_EQ(n.handOver(t0), 2);
    ASSERT_EQ(desktop.ran.size(), 2u);

    const std::vector<std::string>& first = desktop.ran[0];
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(first[0], "systemd-run");
    EXPECT_EQ(first[1], "--user");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the argument and leaves the rest of the unit name open.
    EXPECT_EQ(first[4].rfind("--unit=rocket-colony-notice-", 0), 0u);
    EXPECT_NE(std::find(first.begin(), first.end(), "--on-active=3600s"), first.end());
    const auto program = std::find(first.begin(), first.end(), "/opt/rc/rocket-colony");
    ASSERT_NE(program, first.end());
    // Comparing from the program path to the end pins the command the timer will run, argument by
    // argument, without fixing the options before it.
    EXPECT_EQ(std::vector<std::string>(program, first.end()),
              (std::vector<std::string>{"/opt/rc/rocket-colony", "notify", "--title", "Fuel; rm -rf ~ $(x)", "--message",
                                        "Fuel; rm -rf ~ $(x) (message)", "--icon", "/opt/rc/icon.png"}));

    const std::vector<std::string>& daily = desktop.ran[1];
    EXPECT_NE(std::find(daily.begin(), daily.end(), "--on-calendar=*-*-* 09:30:15"), daily.end());
    EXPECT_NE(first[4], daily[4]);  // one unit each
    EXPECT_EQ(n.handedOverUnits().size(), 2u);

    // The next start takes them back.
    const std::string firstUnit = first[4].substr(std::string("--unit=").size());
    const std::string secondUnit = daily[4].substr(std::string("--unit=").size());
    desktop.ran.clear();
    DesktopNotifications again(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
    // The constructor alone does this, from the unit names saved by handOver. Otherwise a notice
    // could appear twice, once from its timer and once from the running game. The double dash ends
    // the options, so what follows can be read only as unit names.
    ASSERT_EQ(desktop.ran.size(), 1u);  // one call for all of them
    EXPECT_EQ(desktop.ran[0], (std::vector<std::string>{"systemctl", "--user", "stop", "--quiet", "--",
                                                        firstUnit + ".timer", secondUnit + ".timer"}));
    EXPECT_TRUE(again.handedOverUnits().empty());
}

TEST_F(DesktopNotificationsTest, AStartStopsOnlyTheGamesOwnTimersNamedInTheFile) {
    // The names the game gives, learnt from a hand-over.
    std::string own;
    {
        DesktopNotifications n(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
        n.schedule(notice("silo", 3600));
        ASSERT_EQ(n.handOver(t0), 1);
        own = n.handedOverUnits().at(0);
    }
    // Dropping the last character leaves the part before the notice's number, from which the near
    // misses below are made: one with extra text after the number and one with no number at all.
    // The real name is listed twice and must still be stopped only once.
    const std::string prefix = own.substr(0, own.size() - 1);
    {
        std::ofstream out(dir / "notifications.json");
        out << R"({"pending": [], "timers": [")" << own << R"(", "-H", "--host=evil", "backup-job", ")" << prefix
            << R"(1 x", "rocket-colony-notice-0000000000000000-1", ")" << prefix << R"(", ")" << own << R"("]})";
    }
    desktop.ran.clear();
    // The capture has to exist before the object is built, since names are checked and reported in
    // the constructor.
    LogCapture log;
    DesktopNotifications again(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
    ASSERT_EQ(desktop.ran.size(), 1u);
    EXPECT_EQ(desktop.ran[0],
              (std::vector<std::string>{"systemctl", "--user", "stop", "--quiet", "--", own + ".timer"}));
    EXPECT_TRUE(log.contains("\"-H\"") && log.contains("not one of the game's timers"));
}

TEST_F(DesktopNotificationsTest, AUserManagerThatDoesNotAnswerIsAskedOnceAtAStartAndOnceAtAQuit) {
    desktop.exitCode = -1;  // timed out
    DesktopNotifications n(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
    for (int i = 0; i < 5; ++i) n.schedule(notice("notice " + std::to_string(i), 3600 + i));
    // Five notices are waiting, but the first unanswered call ends the hand-over. Trying each one
    // would make quitting wait for five timeouts in a row.
    EXPECT_EQ(n.handOver(t0), 0);
    EXPECT_EQ(desktop.ran.size(), 1u);
}

TEST_F(DesktopNotificationsTest, NothingIsHandedOverWithoutAUserManager) {
    desktop.userManager = false;
    DesktopNotifications n(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
    n.schedule(notice("silo", 3600));
    EXPECT_EQ(n.handOver(t0), 0);
    EXPECT_TRUE(desktop.ran.empty());
}

TEST_F(DesktopNotificationsTest, ATimerTheUserManagerRefusesIsNotCounted) {
    desktop.exitCode = 1;
    DesktopNotifications n(dir.string(), desktop.backend(), "/opt/rc/rocket-colony");
    n.schedule(notice("silo", 3600));
    LogCapture log;
    EXPECT_EQ(n.handOver(t0), 0);
    // A refused timer is not remembered, so the next start has nothing to stop for it.
    EXPECT_TRUE(n.handedOverUnits().empty());
    EXPECT_TRUE(log.contains("did not take"));
}

}  // namespace

namespace {

// A helper that never answers is stopped: the start and the quit go on.
TEST(DesktopNotificationsHelpers, AHelperThatHangsIsStoppedAndCountsAsNotRun) {
    const auto run = DesktopNotifications::systemBackend().run;
    // The helper's own exit code is passed through unchanged. The sleep below runs far longer than
    // a helper is allowed to, so it is ended and gives -1, the value the fake desktop uses for a
    // manager that does not answer.
    EXPECT_EQ(run({"sh", "-c", "exit 3"}), 3);
    EXPECT_EQ(run({"sleep", "600"}), -1);
}

}  // namespace
