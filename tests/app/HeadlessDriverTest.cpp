#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/HeadlessDriver.hpp"
#include "platform/engine/Log.hpp"

namespace {

HeadlessDriver::Options memoryOptions() {
    HeadlessDriver::Options o;
    o.clock = "3/14/2026 9:30:00 AM";
    return o;
}

TEST(HeadlessDriver, AnswersValuesActionsAndErrors) {
    HeadlessDriver d(memoryOptions());
    struct Step {
        const char* command;
        const char* answer;
    };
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
    const char* bad[] = {"set level abc",  "set level 1.5",   "set level 99999999999", "set soundOn yes",
                         "set maxFuel",    "get nosuchkey",   "set nosuchkey 1",       "frames -1",
                         "frames x",       "clock 5",         "advance",               "bogus",
                         "",               "set maxDistance 1e5"};
    for (const char* cmd : bad) {
        std::string answer = d.execute(cmd);
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << cmd << " -> " << answer;
    }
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
    EXPECT_EQ(prefs["maxDistance"], "10");
}

// The real program: values written, the process killed without warning, and read back.
TEST(HeadlessProcess, ValuesSurviveSigkill) {
    auto dir = std::filesystem::temp_directory_path() / ("rc-driver-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);

    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::execl(RC_DRIVER_PATH, RC_DRIVER_PATH, "headless", "--save-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    FILE* out = ::fdopen(toChild[1], "w");
    FILE* in = ::fdopen(fromChild[0], "r");
    auto ask = [&](const char* cmd) {
        std::fprintf(out, "%s\n", cmd);
        std::fflush(out);
        char buf[4096] = {};
        if (!std::fgets(buf, sizeof buf, in)) return std::string("<eof>");
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    };
    EXPECT_EQ(ask("set level 42"), "ok");
    EXPECT_EQ(ask("set cash 123456.75"), "ok");
    EXPECT_EQ(ask("frames 3"), "ok");
    EXPECT_EQ(ask("set tutorialShown 1,2,3"), "ok");
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(out);
    std::fclose(in);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::setEchoToStderr(false);
    {
        HeadlessDriver::Options o;
        o.saveDir = dir.string();
        HeadlessDriver again(o);
        EXPECT_EQ(again.execute("get level"), "42");
        EXPECT_EQ(again.execute("get cash"), "123456.75");
        EXPECT_EQ(again.execute("get tutorialShown"), "1,2,3");
    }
    Log::setEchoToStderr(true);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Every command of the table is listed by `help` and `--help` and reaches its handler.
TEST(HeadlessDriver, HelpListsEveryCommandOfTheTable) {
    HeadlessDriver::Options o;
    o.clock = "3/14/2026 9:30:00 AM";
    HeadlessDriver driver(o);
    const std::string help = driver.execute("help");
    const std::string full = HeadlessDriver::commandHelp();
    ASSERT_FALSE(HeadlessDriver::commands().empty());
    for (const auto& command : HeadlessDriver::commands()) {
        const std::string name = command.name;
        EXPECT_NE(help.find(" " + name), std::string::npos) << name;
        EXPECT_NE(full.find("\n  " + name), std::string::npos) << name;
        if (name == "quit") continue;
        // Four arguments fit no command: each answers for itself, none is unknown.
        const std::string answer = driver.execute(name + " x y z w");
        EXPECT_EQ(answer.find("unknown command"), std::string::npos) << name << ": " << answer;
    }
    EXPECT_EQ(driver.execute("nonsense"), "error: unknown command 'nonsense'; try 'help'");
}

}  // namespace
