/*
 * Tests the driver that plays the game through text commands. Some tests call execute in their own
 * process and compare the answer, which starts with "error: " when a command is refused. Others
 * start the real program on a temporary folder, talk to it with ask, kill it, and then read what
 * the folder holds. Those depend on order: the folder outlives the process, and the saved game is
 * opened only after the kill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/values/TextFormat.hpp"
#include "support/DriverProcess.hpp"
#include "support/TempFolder.hpp"

namespace {

// The clock is fixed, so answers that contain the time can be compared exactly; no save folder is
// given.
HeadlessDriver::Options memoryOptions() {
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.clock = "3/14/2026 9:30:00 AM";
    return o;
}

TEST(HeadlessDriver, AnswersValuesActionsAndErrors) {
    HeadlessDriver d(memoryOptions());
    struct Step {
        const char* command;
        const char* answer;
    };
    // One driver runs the steps in order, so later answers build on earlier ones. The clock starts
    // at 9:30:00; +3600 seconds gives 10:30:00, 30 frames add one second, and advance 1 adds
    // another, giving 10:30:02. maxDistance keeps its trailing zeros because it comes back as the
    // text that was set.
    const Step steps[] = {
        {"set level 7", "ok"},
        {"get level", "7"},
        {"set maxFuel 20.5", "ok"},
        {"get maxFuel", "20.5"},
        {"set cash 1234.5", "ok"},
        {"get cash", "1234.5"},
        {"get cash_Double", "1234.5"},
        {"set maxDistance 7590.000", "ok"},
        {"get maxDistance", "7590.000"},
        {"set soundOn false", "ok"},
        {"get soundOn", "False"},
        {"set tutorialShown 3,1", "ok"},
        {"get tutorialShown", "3,1"},
        {"set lastTimestamp 12/17/2020 6:25:41 PM", "ok"},
        {"get lastTimestamp", "12/17/2020 6:25:41 PM"},
        {"clock", "3/14/2026 9:30:00 AM"},
        {"clock +3600", "ok"},
        {"clock", "3/14/2026 10:30:00 AM"},
        {"frames 30", "ok"},
        {"clock", "3/14/2026 10:30:01 AM"},
        {"advance 1", "ok"},
        {"clock", "3/14/2026 10:30:02 AM"},
    };
    for (const auto& s : steps) EXPECT_EQ(d.execute(s.command), s.answer) << s.command;
}

TEST(HeadlessDriver, BadCommandsSayWhatWasExpectedAndChangeNothing) {
    HeadlessDriver d(memoryOptions());
    ASSERT_EQ(d.execute("set level 3"), "ok");
    // Covers wrong types, a number beyond 32 bits, missing arguments, unknown keys and commands, a
    // negative count and an empty line.
    const char* bad[] = {"set level abc",  "set level 1.5",   "set level 99999999999", "set soundOn yes",
                         "set maxFuel",    "get nosuchkey",   "set nosuchkey 1",       "frames -1",
                         "frames x",       "clock 5",         "advance",               "bogus",
                         "",               "set maxDistance 1e5"};
    for (const char* cmd : bad) {
        std::string answer = d.execute(cmd);
        // rfind from position 0 can match only at the very start, so 0 means the answer begins
        // with the prefix.
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << cmd << " -> " << answer;
    }
    // Three refused writes to level came after the 3, and none of them may have left a trace.
    EXPECT_EQ(d.execute("get level"), "3");
    EXPECT_NE(d.execute("set level abc").find("32-bit integer"), std::string::npos);
}

TEST(HeadlessDriver, PrefsListsTheStoredValuesAsJson) {
    HeadlessDriver d(memoryOptions());
    d.execute("set level 4");
    d.execute("set siloSpeed 0.05");
    d.execute("set maxDistance 10");
    auto prefs = nlohmann::json::parse(d.execute("prefs"));
    EXPECT_EQ(prefs["level"], 4);
    EXPECT_EQ(prefs["siloSpeed"], 0.05);
    // maxDistance is held as text, so the JSON has the string "10" and not the number.
    EXPECT_EQ(prefs["maxDistance"], "10");
}

// The real program: values written, the process killed without warning, and read back.
TEST(HeadlessProcess, ValuesSurviveSigkill) {
    TempFolder dir("rc-driver");
    {
        DriverProcess game(RC_DRIVER_PATH, dir.path().string(), "3/14/2026 9:30:00 AM");
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.ask("set level 42"), "ok");
        EXPECT_EQ(game.ask("set cash 123456.75"), "ok");
        EXPECT_EQ(game.ask("frames 3"), "ok");
        // No frame is asked for between this write and the kill, so its survival cannot depend on
        // a later frame.
        EXPECT_EQ(game.ask("set tutorialShown 1,2,3"), "ok");
        ASSERT_TRUE(game.kill());
    }

    Log::setEchoToStderr(false);
    {
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.saveDir = dir.path().string();
        // Opens the same folder only after the first process is gone, and takes its values from
        // what that process left there.
        HeadlessDriver again(o);
        EXPECT_EQ(again.execute("get level"), "42");
        EXPECT_EQ(again.execute("get cash"), "123456.75");
        EXPECT_EQ(again.execute("get tutorialShown"), "1,2,3");
    }
    Log::setEchoToStderr(true);
}

// The real program in a flight, one frame at a time at about the pace of a
// window (a frame every 4 ms), killed without warning at a random moment: what
// the saved game holds is never older than 0.1 s of real time before the kill
// (plus the longest pause between two frames, which the game cannot foresee).
TEST(HeadlessProcess, AKillDuringAFlightLosesAtMostATenthOfASecond) {
    using Clock = std::chrono::steady_clock;
    // Seeded differently on each run, so the kill falls at varying points between saves.
    std::mt19937 rng(std::random_device{}());
    double worst = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder dir("rc-kill");
        DriverProcess game(RC_DRIVER_PATH, dir.path().string(), "3/14/2026 9:30:00 AM");
        ASSERT_TRUE(game.started());
        auto ask = [&game](const std::string& cmd) { return game.ask(cmd); };
        for (const char* cmd : {"frames 120", "set level 5", "set maxFuel 60", "set currentFuel 60",
                                "set currentSilo 400", "load Earth", "frames 60", "gauge 0.5", "click launchButton"}) {
            ASSERT_EQ(ask(cmd), "ok") << cmd;
        }
        // Each frame: when it was asked for, and the fuel it left.
        struct Sample {
            Clock::time_point asked;
            std::string fuel;
        };
        // Sample 0 is the state after the launch click and before the first flight frame. Braces
        // evaluate left to right, so the time is taken before the question is sent.
        std::vector<Sample> samples{{Clock::now(), ask("get currentFuel")}};
        const auto launched = Clock::now();
        const auto killAt = launched + std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 800)(rng));
        double longestGap = 0;
        while (Clock::now() < killAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            // Taken before the frame is requested, so the loss computed later includes the time
            // the request itself took.
            const auto asked = Clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double>(asked - samples.back().asked).count());
            ASSERT_EQ(ask("frames 1"), "ok");
            samples.push_back({asked, ask("get currentFuel")});
        }
        const auto killed = Clock::now();
        ASSERT_TRUE(game.kill());
        // Once the fuel is at 0, frames can no longer be told apart by it, and the search below
        // would prove nothing.
        ASSERT_NE(samples.back().fuel, "0") << "the flight ended before the kill";

        Log::setEchoToStderr(false);
        std::string savedFuel;
        {
            auto opened = SqliteStore::open(dir / "save.db", SqliteStore::Mode::Obscured);
            ASSERT_TRUE(opened.store) << opened.error;
            // Turned into text so that it can be compared with the driver's answers as strings.
            savedFuel = TextFormat::toString(opened.store->getFloat("currentFuel"));
        }
        Log::setEchoToStderr(true);

        // The saved fuel is the state after some frame k; everything from frame k + 1 on is lost.
        size_t k = samples.size();
        // Searches from the newest sample back, so if several frames left the same fuel the latest
        // one counts. The test i-- > 0 lets the unsigned index reach 0 without wrapping round.
        for (size_t i = samples.size(); i-- > 0;) {
            if (samples[i].fuel == savedFuel) {
                k = i;
                break;
            }
        }
        // k still equal to the size means that no sample matched.
        ASSERT_LT(k, samples.size()) << "the saved fuel " << savedFuel << " is no state of the flight";
        // With samples 0 to 99 and k = 95, frames 96 to 99 are lost; if frame 96 was asked for 30
        // ms before the kill, lost is 0.030. With k = 99 nothing is lost.
        const double lost =
            k + 1 < samples.size() ? std::chrono::duration<double>(killed - samples[k + 1].asked).count() : 0.0;
        std::printf("kill after %zu frames of flight: %.1f ms of play lost (longest pause between frames %.1f ms)\n",
                    samples.size() - 1, lost * 1000, longestGap * 1000);
        // With a longest pause of 6 ms the limit is 0.106 s.
        EXPECT_LE(lost, 0.1 + longestGap);
        worst = std::max(worst, lost);
    }
    ::testing::Test::RecordProperty("worst_lost_ms", std::to_string(static_cast<int>(worst * 1000)));
}

}  // namespace

namespace {

// Every command of the table is listed by `help` and `--help` and reaches its handler.
TEST(HeadlessDriver, HelpListsEveryCommandOfTheTable) {
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.clock = "3/14/2026 9:30:00 AM";
    HeadlessDriver driver(o);
    const std::string help = driver.execute("help");
    const std::string full = HeadlessDriver::commandHelp();
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(HeadlessDriver::commands().empty());
    for (const auto& command : HeadlessDriver::commands()) {
        const std::string name = command.name;
        EXPECT_NE(help.find(" " + name), std::string::npos) << name;
        EXPECT_NE(full.find("\n  " + name), std::string::npos) << name;
        // Only the help text of quit is checked; it is never executed here.
        if (name == "quit") continue;
        // Four arguments fit no command: each answers for itself, none is unknown.
        const std::string answer = driver.execute(name + " x y z w");
        // An error about the arguments is fine, since it shows that the name was recognised.
        EXPECT_EQ(answer.find("unknown command"), std::string::npos) << name << ": " << answer;
    }
    // Pins the wording that the loop searches for, so a changed message cannot make that check
    // pass unnoticed.
    EXPECT_EQ(driver.execute("nonsense"), "error: unknown command 'nonsense'; try 'help'");
}

}  // namespace
