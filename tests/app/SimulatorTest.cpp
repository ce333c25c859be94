/*
 * Plays short simulated days with a bot and compares what they leave on disk with figures worked
 * out here. Simulator::playOne writes progress.csv and events.csv into a run folder,
 * SimulationReport::findRuns picks such folders up, and summarize turns them into summary.csv and
 * report.md. Other tests feed the report hand-made runs, let the bot play on a driver that is
 * already set up, and check how asset changes and command lines are read. Calls that can fail
 * return an error text, empty on success, or false with the reason in a string argument.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AssetOverlay.hpp"
#include "support/DriverFixture.hpp"
#include "app/SimulationReport.hpp"
#include "app/Simulator.hpp"
#include "platform/engine/Log.hpp"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string rather than failing the test here.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits on plain commas, with no handling of quotes, so a quoted cell containing a comma would
// shift the columns after it. The header is dropped, so index 0 is the first data row.
std::vector<std::vector<std::string>> csv(const fs::path& p) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string c; std::getline(s, c, ',');) cells.push_back(c);
        // std::getline gives no cell after a final comma, so "a,b," would come out as two cells.
        // The empty third is added to keep column numbers and row sizes right.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("rc-sim-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The echo is a static setting of Log that outlives the test, so it is put back on
        // whatever a run did to it.
        Log::setEchoToStderr(true);
    }

    // A short day: one session of three minutes.
    Simulator::Options shortRun(const fs::path& out) {
        Simulator::Options o;
        o.out = out.string();
        o.profile.days = 1;
        o.profile.sessionsPerDay = 1;
        o.profile.sessionMinutes = 3;
        o.profile.sampleSeconds = 20;
        // At 0.5 neither outcome is certain, so two runs with one seed match only if their chance
        // decisions match too.
        o.profile.videoProbability = 0.5;
        o.report = false;
        return o;
    }

    fs::path dir;
};

// The two runs differ only in their output folder, and their files are compared as whole texts, so
// a single digit of difference fails. Anything written to the CSVs that depended on the folder or
// the wall clock would break this.
TEST_F(SimulatorTest, ARunIsReproducibleFromItsSeed) {
    std::ostringstream err;
    auto a = shortRun(dir / "a"), b = shortRun(dir / "b");
    ASSERT_EQ(Simulator::playOne(a, BotProfile::Strategy::Greedy, 7, err), "");
    ASSERT_EQ(Simulator::playOne(b, BotProfile::Strategy::Greedy, 7, err), "");
    const std::string progress = slurp(dir / "a" / "progress.csv");
    EXPECT_EQ(progress, slurp(dir / "b" / "progress.csv"));
    EXPECT_EQ(slurp(dir / "a" / "events.csv"), slurp(dir / "b" / "events.csv"));

    // And it played: launches, purchases and a level gained in three minutes.
    const auto rows = csv(dir / "a" / "progress.csv");
    // The checks below read the last row by column number: 1 is real seconds, 2 the level and 13
    // the launches. A column inserted before them in progress.csv means changing these indexes.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_GT(std::stoi(rows.back()[13]), 2) << "launches";
    EXPECT_GT(std::stoi(rows.back()[2]), 1) << "level";
    // 86400 is 24 x 3600 s. Only 180 s of that are played, so the time outside the session has to
    // be counted as well.
    EXPECT_NEAR(std::stod(rows.back()[1]), 86400, 5) << "a whole day of real time passed";
    EXPECT_FALSE(fs::exists(dir / "a" / "save")) << "the save folder is removed unless kept";
    // It started as a new player: through the tutorial's first steps, then the first daily reward.
    bool tutorial = false, firstDailyReward = false;
    // In events.csv column 0 is a time in seconds, column 2 the kind and column 3 the detail.
    for (const auto& e : csv(dir / "a" / "events.csv")) {
        tutorial |= e[2] == "tutorial" && e[3] == "sf_LaunchTutorialOnClick";
        firstDailyReward |= e[2] == "daily_reward" && e[3] == "day 0";
    }
    EXPECT_TRUE(tutorial) << "the tutorial's first launch";
    EXPECT_TRUE(firstDailyReward) << "a new game's first daily reward is paid and noted";
}

// Works the milestones out again from the raw events and compares them with the summary, so the
// two calculations check each other.
TEST_F(SimulatorTest, TheSummaryMatchesTheRunsCsvs) {
    // Two real runs, then the summary over them, as a sweep leaves them.
    std::ostringstream err;
    for (uint64_t seed : {1u, 2u}) {
        // The summary is expected to group both folders as "greedy", the part of the name before
        // "-seed", giving one group of two runs.
        auto o = shortRun(dir / "runs" / ("greedy-seed" + std::to_string(seed)));
        ASSERT_EQ(Simulator::playOne(o, BotProfile::Strategy::Greedy, seed, err), "");
    }
    ASSERT_EQ(SimulationReport::summarize(dir.string(), 30, err), "") << err.str();

    // The first time each run's events say it reached level 5-multiples and destinations.
    std::map<std::string, std::vector<double>> firsts;
    for (const auto& run : SimulationReport::findRuns(dir.string())) {
        std::map<std::string, double> seen;
        for (const auto& e : csv(fs::path(run) / "events.csv")) {
            std::string milestone;
            if (e[2] == "arrival" && e[3] == "reachedSpace") milestone = "space";
            // Level 5 counts from the first level_up to 5 or higher, so a run whose first such
            // event is already 6 still has a time for it.
            if (e[2] == "level_up" && std::stoi(e[3]) >= 5) milestone = "level 5";
            // Only the first event for a milestone is kept, which relies on the rows being in time
            // order. Seconds become hours, the unit of the summary.
            if (!milestone.empty() && !seen.count(milestone)) seen[milestone] = std::stod(e[0]) / 3600;
        }
        for (auto& [m, t] : seen) firsts[m].push_back(t);
    }
    int checked = 0;
    for (const auto& row : csv(dir / "summary.csv")) {
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[0], "greedy");
        EXPECT_EQ(row[2], "2") << "runs";
        auto it = firsts.find(row[1]);
        // A milestone not collected above must show 0 runs. Only "space" and "level 5" are
        // collected, so the test needs runs short enough to reach no other milestone in the
        // summary. Lengthening shortRun may mean collecting more of them here.
        const int reached = it == firsts.end() ? 0 : static_cast<int>(it->second.size());
        EXPECT_EQ(std::stoi(row[3]), reached) << row[1];
        if (reached > 0) {
            EXPECT_NEAR(std::stod(row[4]), SimulationReport::percentile(it->second, 0.5), 1e-9) << row[1];
            ++checked;
        }
    }
    // Without this the loop would also pass on a summary with no rows, or with every milestone at
    // zero.
    EXPECT_GT(checked, 0) << "at least one milestone was reached and compared";
    EXPECT_TRUE(fs::exists(dir / "report.md"));
}

// Percentiles interpolate between the sorted times 1, 2 and 4 h. The 10th lies at position 0.1 x 2
// = 0.2, so 1 + 0.2 x 1 = 1.2, and the 90th at position 1.8, so 2 + 0.8 x 2 = 3.6.
TEST(SimulationReportTest, FiguresTakeMedianAndSpreadOfTheFirstArrival) {
    std::vector<SimulationRun> runs;
    for (double h : {1.0, 2.0, 4.0}) {
        SimulationRun r;
        r.group = "g";
        r.rows.push_back(ProgressRow{});
        // The last row's play time marks the end of the run, which closes the final stall.
        r.rows.back().playSeconds = 5 * 3600;
        r.rows.back().level = 6;
        r.events.push_back({h * 3600, h * 3600, "level_up", "5"});
        // A later level_up must not move the "level 5" time, which stays at h. The 60 s between
        // the two events are also too short to count as a stall at the 30 minute threshold.
        r.events.push_back({h * 3600 + 60, 0, "level_up", "6"});
        runs.push_back(r);
    }
    const auto figs = SimulationReport::figures(runs);
    ASSERT_FALSE(figs.empty());
    EXPECT_EQ(figs[0].milestone, "level 5");
    EXPECT_EQ(figs[0].reached, 3);
    EXPECT_DOUBLE_EQ(figs[0].medianHours, 2.0);
    EXPECT_DOUBLE_EQ(figs[0].p10Hours, 1.2);
    EXPECT_DOUBLE_EQ(figs[0].p90Hours, 3.6);

    // Each run waits h hours for its first level, then from a minute later to the end
    // at 5 h: two stalls a run, the last one 59 minutes long.
    const auto st = SimulationReport::stalls(runs, 30);
    // In minutes the stalls are 60 and 239, 120 and 179, then 240 and 59. They come run by run,
    // not sorted by length, so the front is the first run's first wait and the back is the last
    // run's last.
    ASSERT_EQ(st.size(), 6u);
    EXPECT_NEAR(st.front().minutes, 60, 1e-9);
    EXPECT_NEAR(st.back().minutes, 59, 1e-9);
    // The longest stall is 240 minutes, so a threshold of 300 leaves none.
    EXPECT_TRUE(SimulationReport::stalls(runs, 300).empty());
}

TEST(SimulationBotTest, ReadsAmountsAsTheScreenShowsThem) {
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("$1,234"), 1234);
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("12.5K"), 12500);
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("$3.2M"), 3.2e6);
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("1.5aa"), 1.5e15);
    // NaN marks text that holds no amount. It never compares equal, even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(SimulationBot::parseShownAmount("FREE")));
}

// A bot that reaches Pluto stays to watch the defence pay before it flies home.
class SimulationBotBattleTest : public DriverFixture {};

TEST_F(SimulationBotBattleTest, WatchesPlutosDefencePayOnceAVisit) {
    run("frames 30");
    run("set landedPluto true");
    run("set plutoStationLevel 12");
    // The income is set per second: 50000 a day is about 0.58 a second, so a watch of 60 s should
    // earn something above zero.
    run("set plutoIncome " + std::to_string(50000.0 / 86400));
    ASSERT_EQ(run("load PlutoBase"), "ok");
    ASSERT_TRUE(waitForScene("PlutoBase"));
    // Earnings from time away are collected first and the cash then cleared, so the bot starts
    // from zero whether or not that window opened.
    if (run("active offlineEarningUI") == "true") run("click collectOnClick");
    run("set cash 0");

    BotProfile profile;
    profile.days = 1;
    profile.sessionsPerDay = 1;
    profile.sessionMinutes = 3;
    // The 180 s session could hold more than one watch of 60 s, which gives the once-a-visit check
    // below something to catch.
    profile.battleWatchSeconds = 60;
    profile.videoProbability = 0;
    SimulationBot bot(*driver, profile);
    bot.play();

    std::vector<std::string> battles;
    for (const auto& e : bot.events())
        if (e.kind == "battle") battles.push_back(e.detail);
    ASSERT_FALSE(battles.empty()) << "the bot never watched the defence";
    // rfind with position 0 matches only at the start of the text, so this is a prefix check. The
    // amount earned follows the plus sign and is read by stod below.
    EXPECT_EQ(battles.front().rfind("PlutoBase 60s +", 0), 0u) << battles.front();
    EXPECT_GT(std::stod(battles.front().substr(std::string("PlutoBase 60s +").size())), 0) << battles.front();
    EXPECT_EQ(battles.size(), 1u) << "once a visit";
}

TEST(AssetOverlayTest, ChangesOnlyKeysThatExistWithValuesOfTheirKind) {
    const fs::path base = fs::temp_directory_path() / ("rc-overlay-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "from");
    // The unnamed stream closes at the end of the statement, so the file is complete before build
    // reads it.
    std::ofstream(base / "from" / "earth.json") << R"({"bases": {"mediumBaseCost": 5e7, "name": "x"}, "list": [1, 2]})";

    AssetOverlay::Change c;
    std::string why;
    // The file may be named with or without .json. What follows is the key path, split at dots,
    // where a number picks an element of a list: list.1 is the second one, 2 in the file above.
    ASSERT_TRUE(AssetOverlay::parseChange("earth.bases.mediumBaseCost=1e8", c, why));
    EXPECT_EQ(c.file, "earth.json");
    EXPECT_EQ(c.key, "bases.mediumBaseCost");
    ASSERT_TRUE(AssetOverlay::parseChange("earth.json.list.1=5", c, why));
    EXPECT_EQ(c.key, "list.1");
    EXPECT_FALSE(AssetOverlay::parseChange("../etc.passwd=1", c, why)) << "a change stays inside the assets folder";
    EXPECT_FALSE(AssetOverlay::parseChange("nokey", c, why));

    auto change = [](std::string file, std::string key, std::string value) {
        return AssetOverlay::Change{std::move(file), std::move(key), std::move(value)};
    };
    EXPECT_EQ(AssetOverlay::build((base / "from").string(), (base / "to").string(),
                                  {change("earth.json", "bases.mediumBaseCost", "1e8"), change("earth.json", "list.1", "5")}),
              "");
    const std::string out = slurp(base / "to" / "earth.json");
    // 1e8 is written out in full, so the text to look for is 100000000.
    EXPECT_NE(out.find("100000000"), std::string::npos);
    EXPECT_NE(out.find("5"), std::string::npos);

    struct Bad {
        AssetOverlay::Change change;
        const char* message;
    };
    // One mistake each: a misspelt key, a text where the file has a number, and a file that is not
    // there. The error has to name the problem, since a change that was silently dropped would
    // leave a sweep comparing equal runs.
    for (const Bad& bad : {Bad{change("earth.json", "bases.mediumBaseCots", "1"), "has no key bases.mediumBaseCots"},
                           Bad{change("earth.json", "bases.mediumBaseCost", "cheap"), "expects a value like"},
                           Bad{change("moon.json", "a", "1"), "no asset file moon.json"}}) {
        const std::string e = AssetOverlay::build((base / "from").string(), (base / "to").string(), {bad.change});
        EXPECT_NE(e.find(bad.message), std::string::npos) << e;
    }
    fs::remove_all(base);
}

TEST(SimulatorOptionsTest, BadOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Every case but the first passes --out, so that its own mistake is the one reported and not
    // the missing folder.
    for (const Case& c : {Case{{"--days", "7"}, "--out DIR is required"},
                          Case{{"--out", "d", "--strategy", "lazy"}, "'lazy' is not greedy, roi or idle"},
                          Case{{"--out", "d", "--days", "0"}, "--days expects"},
                          Case{{"--out", "d", "--gauge-mean", "1.5"}, "--gauge-mean expects"},
                          Case{{"--out", "d", "--sweep", "earth.bases.mediumBaseCost"}, "is not FILE.key=VALUE"},
                          Case{{"--out", "d", "--frobnicate"}, "unknown option"}}) {
        // Fresh options for each case keep values parsed before a refusal from reaching the next
        // one.
        Simulator::Options o;
        std::string why;
        EXPECT_FALSE(Simulator::parse(c.args, o, why));
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
    Simulator::Options o;
    std::string why;
    ASSERT_TRUE(Simulator::parse({"--out", "d", "--strategy", "greedy,idle", "--runs", "3", "--sweep",
                                  "earth.bases.mediumBaseCost=1e7,1e8"},
                                 o, why))
        << why;
    // "key=1e7,1e8" stands for two changes of the same key, and each strategy runs with each value
    // and each of the three seeds: 12 commands. The first one carries the first value as an
    // argument of its own.
    const auto cmds = Simulator::runCommands(o, "rc");
    EXPECT_EQ(cmds.size(), 2u * 2u * 3u) << "strategies x values x seeds";
    const auto& first = cmds.front();
    EXPECT_NE(std::find(first.begin(), first.end(), "earth.bases.mediumBaseCost=1e7"), first.end());
}

}  // namespace
