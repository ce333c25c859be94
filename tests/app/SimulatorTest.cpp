/*
 * Plays the game with a bot and no window, then checks what is left behind: the CSV files of a
 * run, the summary over several runs, sweeps, target verdicts and the tuner's answer. Tests that
 * need whole runs go through Simulator or SimulatorTune and read the files back with slurp and
 * csv, while tests of the arithmetic feed hand-built SimulationRun values to SimulationReport.
 * Tests of the bot's habits put a live driver in a chosen state, let the bot play one session and
 * look through its events. Files go to temporary folders named by process id, and SimulatorTest
 * clears its own before and after each test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "app/AssetOverlay.hpp"
#include "app/SimulationReport.hpp"
#include "app/Simulator.hpp"
#include "app/SimulatorTune.hpp"
#include "platform/engine/Log.hpp"
#include "support/DriverFixture.hpp"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so comparing two files this way needs a
// separate check that they hold something.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at every comma and knows no quoting, so cells must not contain commas themselves. The
// header is dropped, and a missing file gives no rows.
std::vector<std::vector<std::string>> csv(const fs::path& p) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string c; std::getline(s, c, ',');) cells.push_back(c);
        // getline reports no cell after a final comma: "a,b," yields a and b. The empty third cell
        // is added here so that column numbers and row sizes stay right.
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

// Gives each test a folder path of its own. The folder does not exist when the test starts, so a
// test that writes there itself has to create it first.
class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("rc-sim-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The echo setting outlives the test, so it is turned back on for whatever runs next in
        // this process.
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
        o.profile.videoProbability = 0.5;
        // No report is made by these runs; the test that needs one calls
        // SimulationReport::summarize itself.
        o.report = false;
        return o;
    }

    fs::path dir;
};

TEST_F(SimulatorTest, ARunIsReproducibleFromItsSeed) {
    std::ostringstream err;
    // Same options and same seed, with only the output folder different, so any difference in the
    // files would come from the play itself.
    auto a = shortRun(dir / "a"), b = shortRun(dir / "b");
    ASSERT_EQ(Simulator::playOne(a, BotProfile::Strategy::Greedy, 7, err), "");
    ASSERT_EQ(Simulator::playOne(b, BotProfile::Strategy::Greedy, 7, err), "");
    // The files are compared as whole text, so even a changed digit or row order fails. The row
    // count below also rules out two empty files being equal.
    const std::string progress = slurp(dir / "a" / "progress.csv");
    EXPECT_EQ(progress, slurp(dir / "b" / "progress.csv"));
    EXPECT_EQ(slurp(dir / "a" / "events.csv"), slurp(dir / "b" / "events.csv"));

    // And it played: launches, purchases and a level gained in three minutes.
    const auto rows = csv(dir / "a" / "progress.csv");
    // An ASSERT, because the lines below call back() on the rows. That last row carries the state
    // at the end of the run.
    ASSERT_GE(rows.size(), 3u);
    // Cells are found by position: 1 is real time in seconds, 2 the level, 13 the launches. A
    // column inserted before these in progress.csv means changing the numbers here.
    EXPECT_GT(std::stoi(rows.back()[13]), 2) << "launches";
    EXPECT_GT(std::stoi(rows.back()[2]), 1) << "level";
    // One day is 24 x 3600 = 86400 s although the session lasts three minutes, so the clock must
    // also be moved over the hours without play. Five seconds of slack are allowed.
    EXPECT_NEAR(std::stod(rows.back()[1]), 86400, 5) << "a whole day of real time passed";
    EXPECT_FALSE(fs::exists(dir / "a" / "save")) << "the save folder is removed unless kept";
    // It started as a new player: through the tutorial's first steps, then the first daily reward.
    bool tutorial = false, firstDailyReward = false;
    // In events.csv cell 2 is the kind of event and cell 3 its detail. The flags are or-ed, so one
    // matching row anywhere in the run is enough.
    for (const auto& e : csv(dir / "a" / "events.csv")) {
        tutorial |= e[2] == "tutorial" && e[3] == "sf_LaunchTutorialOnClick";
        firstDailyReward |= e[2] == "daily_reward" && e[3] == "day 0";
    }
    EXPECT_TRUE(tutorial) << "the tutorial's first launch";
    EXPECT_TRUE(firstDailyReward) << "a new game's first daily reward is paid and noted";
}

TEST_F(SimulatorTest, TheSummaryMatchesTheRunsCsvs) {
    // Two real runs, then the summary over them, as a sweep leaves them.
    std::ostringstream err;
    for (uint64_t seed : {1u, 2u}) {
        // One folder for each seed below "runs", the layout in which findRuns is expected to
        // discover them.
        auto o = shortRun(dir / "runs" / ("greedy-seed" + std::to_string(seed)));
        ASSERT_EQ(Simulator::playOne(o, BotProfile::Strategy::Greedy, seed, err), "");
    }
    ASSERT_EQ(SimulationReport::summarize(dir.string(), 30, err), "") << err.str();

    // The first time each run's events say it reached level 5-multiples and destinations.
    std::map<std::string, std::vector<double>> firsts;
    for (const auto& run : SimulationReport::findRuns(dir.string())) {
        // Begins empty for each run, so a run adds at most one time to a milestone and the length
        // of a list in firsts is the number of runs that reached it.
        std::map<std::string, double> seen;
        for (const auto& e : csv(fs::path(run) / "events.csv")) {
            std::string milestone;
            if (e[2] == "arrival" && e[3] == "reachedSpace") milestone = "space";
            // Any level from 5 up counts, so a run whose first such event says 6 has still reached
            // "level 5".
            if (e[2] == "level_up" && std::stoi(e[3]) >= 5) milestone = "level 5";
            // Later events of the same milestone are ignored: with level_up 5 at 100 s and 6 at
            // 160 s, the time kept is 100 / 3600 hours.
            if (!milestone.empty() && !seen.count(milestone)) seen[milestone] = std::stod(e[0]) / 3600;
        }
        for (auto& [m, t] : seen) firsts[m].push_back(t);
    }
    int checked = 0;
    for (const auto& row : csv(dir / "summary.csv")) {
        // The cells used below are 0 group, 1 milestone, 2 runs, 3 runs that reached it and 4 the
        // median hours.
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[0], "greedy");
        EXPECT_EQ(row[2], "2") << "runs";
        auto it = firsts.find(row[1]);
        // A milestone the loop above does not collect counts as reached by 0 runs. The test
        // therefore also relies on these short runs reaching nothing beyond space and level 5; a
        // longer session would need more milestones collected.
        const int reached = it == firsts.end() ? 0 : static_cast<int>(it->second.size());
        EXPECT_EQ(std::stoi(row[3]), reached) << row[1];
        if (reached > 0) {
            // The median comes from the report's own percentile, so this checks which times went
            // into it. The percentile arithmetic is checked with fixed numbers in
            // FiguresTakeMedianAndSpreadOfTheFirstArrival.
            EXPECT_NEAR(std::stod(row[4]), SimulationReport::percentile(it->second, 0.5), 1e-9) << row[1];
            ++checked;
        }
    }
    // Without this the test would pass on a summary with no rows, or one where nobody reached
    // anything.
    EXPECT_GT(checked, 0) << "at least one milestone was reached and compared";
    EXPECT_TRUE(fs::exists(dir / "report.md"));
}

// Three runs of five hours that reach level 5 after 1, 2 and 4 hours of play.
std::vector<SimulationRun> threeRuns() {
    // The three runs share the group "g", so their figures are taken together. Each has a first
    // row at level 1, a last row at 5 x 3600 = 18000 s and one level_up event between them.
    std::vector<SimulationRun> runs;
    for (double h : {1.0, 2.0, 4.0}) {
        SimulationRun r;
        r.group = "g";
        r.rows.push_back(ProgressRow{});
        r.rows.back().level = 1;
        r.rows.push_back(ProgressRow{});
        r.rows.back().playSeconds = 5 * 3600;
        r.rows.back().level = 5;
        r.events.push_back({h * 3600, h * 3600, "level_up", "5"});
        runs.push_back(r);
    }
    return runs;
}

TEST(SimulationReportTest, FiguresTakeMedianAndSpreadOfTheFirstArrival) {
    std::vector<SimulationRun> runs = threeRuns();
    for (auto& r : runs) {
        // Read before more events are added: the first event is the arrival at level 5, which
        // gives back the run's 1, 2 or 4 hours.
        const double h = r.events.front().playSeconds / 3600;
        r.rows.back().level = 6;
        // The second time is left at 0 here and in the purchase, because the figures expected
        // below follow from the first one, the play time.
        r.events.push_back({h * 3600 + 60, 0, "level_up", "6"});
        r.events.push_back({4.5 * 3600, 0, "purchase", "speed"});  // buying is not levelling
    }
    const auto figs = SimulationReport::figures(runs);
    ASSERT_FALSE(figs.empty());
    EXPECT_EQ(figs[0].milestone, "level 5");
    EXPECT_EQ(figs[0].reached, 3);
    // The arrivals are 1, 2 and 4 hours, and percentiles interpolate between neighbours. The 10%
    // point lies at 0.1 x 2 = 0.2 of the way from 1 to 2, so 1.2; the 90% point at position 1.8,
    // so 2 + 0.8 x (4 - 2) = 3.6.
    EXPECT_DOUBLE_EQ(figs[0].medianHours, 2.0);
    EXPECT_DOUBLE_EQ(figs[0].p10Hours, 1.2);
    EXPECT_DOUBLE_EQ(figs[0].p90Hours, 3.6);

    // Each run waits h hours for its first level, then from a minute later to the end
    // at 5 h: two stalls a run, the last one 59 minutes long.
    const auto st = SimulationReport::stalls(runs, 30);
    // The six waits in minutes are 60 and 239, 120 and 179, 240 and 59. They come run by run and
    // not by length: the front is the first run's first wait, the back the third run's last.
    ASSERT_EQ(st.size(), 6u);
    EXPECT_NEAR(st.front().minutes, 60, 1e-9);
    EXPECT_NEAR(st.back().minutes, 59, 1e-9);
    EXPECT_EQ(st.back().level, 6);
    // The purchase at 4.5 hours falls inside the third run's last wait, from 4 h 1 min to 5 h. It
    // is counted there but does not end the stall.
    EXPECT_EQ(st.back().purchases, 1);
    // The longest wait is 240 minutes, so a threshold of 300 leaves none.
    EXPECT_TRUE(SimulationReport::stalls(runs, 300).empty());
}

// The dollar sign and thousands commas are dropped and the suffix multiplies: K by 1e3, M by 1e6,
// aa by 1e15. Text without an amount gives NaN, which needs isnan because NaN equals nothing,
// itself included.
TEST(SimulationBotTest, ReadsAmountsAsTheScreenShowsThem) {
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("$1,234"), 1234);
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("12.5K"), 12500);
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("$3.2M"), 3.2e6);
    EXPECT_DOUBLE_EQ(SimulationBot::parseShownAmount("1.5aa"), 1.5e15);
    EXPECT_TRUE(std::isnan(SimulationBot::parseShownAmount("FREE")));
}

// A bot that reaches Pluto stays to watch the defence pay before it flies home.
class SimulationBotBattleTest : public DriverFixture {};

TEST_F(SimulationBotBattleTest, WatchesPlutosDefencePayOnceAVisit) {
    run("frames 30");
    run("set landedPluto true");
    run("set plutoStationLevel 12");
    run("set plutoIncome 1e17");  // a late game: a battle pays more than a 64-bit integer holds
    ASSERT_EQ(run("load PlutoBase"), "ok");
    ASSERT_TRUE(waitForScene("PlutoBase"));
    // Earnings waiting from time away are collected before the cash is set to 0; the other way
    // round they would be part of the cash the bot starts with.
    if (run("active offlineEarningUI") == "true") run("click collectOnClick");
    run("set cash 0");

    BotProfile profile;
    profile.days = 1;
    profile.sessionsPerDay = 1;
    // Three minutes have room for more than one watch of 60 s, so the single battle expected at
    // the end shows the bot holding back, not running out of time.
    profile.sessionMinutes = 3;
    profile.battleWatchSeconds = 60;
    // With no videos watched, the session goes to play alone.
    profile.videoProbability = 0;
    SimulationBot bot(*driver, profile);
    bot.play();

    std::vector<std::string> battles;
    for (const auto& e : bot.events())
        if (e.kind == "battle") battles.push_back(e.detail);
    ASSERT_FALSE(battles.empty()) << "the bot never watched the defence";
    // rfind with position 0 tests for a prefix: the place, the seconds watched and a plus sign.
    // What follows the plus is the amount earned.
    EXPECT_EQ(battles.front().rfind("PlutoBase 60s +", 0), 0u) << battles.front();
    // A signed 64-bit integer ends near 9.2e18, so an amount that had passed through one could not
    // exceed 1e20.
    EXPECT_GT(std::stod(battles.front().substr(std::string("PlutoBase 60s +").size())), 1e20) << battles.front();
    EXPECT_EQ(battles.size(), 1u) << "once a visit";
}

TEST(AssetOverlayTest, ChangesOnlyKeysThatExistWithValuesOfTheirKind) {
    const fs::path base = fs::temp_directory_path() / ("rc-overlay-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "from");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before build reads it.
    std::ofstream(base / "from" / "earth.json") << R"({"bases": {"mediumBaseCost": 5e7, "name": "x"}, "list": [1, 2]})";

    AssetOverlay::Change c;
    std::string why;
    // The part before the first dot names the file, and .json is added when it is left out. The
    // rest up to the equals sign is the path of the key.
    ASSERT_TRUE(AssetOverlay::parseChange("earth.bases.mediumBaseCost=1e8", c, why));
    EXPECT_EQ(c.file, "earth.json");
    EXPECT_EQ(c.key, "bases.mediumBaseCost");
    // The same file with its extension written out. A number in the path is a place in a list
    // counted from 0, so list.1 is the 2 in [1, 2].
    ASSERT_TRUE(AssetOverlay::parseChange("earth.json.list.1=5", c, why));
    EXPECT_EQ(c.key, "list.1");
    EXPECT_FALSE(AssetOverlay::parseChange("../etc.passwd=1", c, why)) << "a change stays inside the assets folder";
    EXPECT_FALSE(AssetOverlay::parseChange("nokey", c, why));

    // Builds a change without parseChange, so that the cases below reach the checks in build
    // itself.
    auto change = [](std::string file, std::string key, std::string value) {
        return AssetOverlay::Change{std::move(file), std::move(key), std::move(value)};
    };
    // An empty string means success; otherwise build returns the reason.
    EXPECT_EQ(AssetOverlay::build((base / "from").string(), (base / "to").string(),
                                  {change("earth.json", "bases.mediumBaseCost", "1e8"), change("earth.json", "list.1", "5")}),
              "");
    const std::string out = slurp(base / "to" / "earth.json");
    EXPECT_NE(out.find("100000000"), std::string::npos);
    // The old cost, 5e7, has been replaced by 1e8, so a 5 in the output can come only from the
    // changed list entry.
    EXPECT_NE(out.find("5"), std::string::npos);

    // The reference tables: rows picked by an attribute or by their place.
    fs::create_directories(base / "from" / "reference");
    std::ofstream(base / "from" / "reference" / "level_requirements.xml")
        << "<level>\n  <r lvl='1' req='7500'/>\n  <r lvl='2' req='17200'/>\n</level>\n";
    // The equals sign inside the brackets belongs to the row's selector; the value starts after
    // the later one. A bare table name is found in the reference folder.
    ASSERT_TRUE(AssetOverlay::parseChange("level_requirements.xml.r[lvl=2].req=9000", c, why)) << why;
    EXPECT_EQ(c.file, "reference/level_requirements.xml");
    EXPECT_EQ(c.key, "r[lvl=2].req");
    EXPECT_EQ(c.value, "9000");
    // Both ways to pick a row in one build: lvl=2 by its attribute, r[0] by its place counted from
    // 0, which is the row of level 1.
    EXPECT_EQ(AssetOverlay::build((base / "from").string(), (base / "to").string(),
                                  {c, change("reference/level_requirements.xml", "r[0].req", "100")}),
              "");
    std::string value;
    EXPECT_EQ(AssetOverlay::currentValue((base / "to").string(), c, value), "");
    EXPECT_EQ(value, "9000");
    const std::string xml = slurp(base / "to" / "reference" / "level_requirements.xml");
    EXPECT_NE(xml.find("\"100\""), std::string::npos) << xml;
    // The source uses single quotes and the result double ones: the table is written out anew, so
    // text comparisons must expect the new form.
    EXPECT_NE(xml.find("lvl=\"2\" req=\"9000\""), std::string::npos) << xml;

    struct Bad {
        AssetOverlay::Change change;
        const char* message;
    };
    // A misspelt key, a word for a number, a missing file, a row that does not exist, a word in a
    // table's number and an unknown table. The hint "like 7500" quotes the value in "from"; the
    // copy in "to" already holds 100 for that row.
    for (const Bad& bad :
         {Bad{change("earth.json", "bases.mediumBaseCots", "1"), "has no key bases.mediumBaseCots"},
          Bad{change("earth.json", "bases.mediumBaseCost", "cheap"), "expects a value like"},
          Bad{change("moon.json", "a", "1"), "no asset file moon.json"},
          Bad{change("reference/level_requirements.xml", "r[lvl=99].req", "1"), "has no r[lvl=99].req"},
          Bad{change("reference/level_requirements.xml", "r[lvl=1].req", "far"), "expects a number like 7500"},
          Bad{change("reference/daily_rewards.xml", "r.vals", "1"), "no reference table"}}) {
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
    // Each case is wrong in one way: a missing folder, an unknown strategy, a number out of range,
    // a sweep without values, a key swept twice even with different values, a path that is no
    // folder, an unknown option.
    for (const Case& c : {Case{{"--days", "7"}, "--out DIR is required"},
                          Case{{"--out", "d", "--strategy", "lazy"}, "'lazy' is not greedy, roi or idle"},
                          Case{{"--out", "d", "--days", "0"}, "--days expects"},
                          Case{{"--out", "d", "--gauge-mean", "1.5"}, "--gauge-mean expects"},
                          Case{{"--out", "d", "--sweep", "earth.bases.mediumBaseCost"}, "is not FILE.key=VALUE"},
                          Case{{"--out", "d", "--sweep", "earth.a=1", "--sweep", "earth.a=2"}, "is given twice"},
                          Case{{"--out", "d", "--compare", "/nonexistent"}, "is not an assets folder"},
                          Case{{"--out", "d", "--frobnicate"}, "unknown option"}}) {
        // Fresh options for each case, so nothing accepted from one argument list carries over to
        // the next.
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
    // The program each run is started with; it becomes the first word of every command.
    o.self = "rc";
    const auto cmds = Simulator::runCommands(o);
    EXPECT_EQ(cmds.size(), 2u * 2u * 3u) << "strategies x values x seeds";
    const auto& first = cmds.front().argv;
    EXPECT_EQ(first.front(), "rc");
    EXPECT_NE(std::find(first.begin(), first.end(), "earth.bases.mediumBaseCost=1e7"), first.end());
    // With two strategies played, the group's name starts with the strategy. The folder's name is
    // the same text with the space and the equals sign turned into underscores, plus the seed,
    // counted from 1.
    EXPECT_EQ(cmds.front().group, "greedy earth.bases.mediumBaseCost=1e7");
    EXPECT_EQ(cmds.front().dir, "d/runs/greedy_earth.bases.mediumBaseCost_1e7-seed1");
}

// A bot plays everything a player can: the store's treat boosts, a colony's system from the
// inside view, and older colonies again by the pad's direct buttons and the picker.
class SimulationBotColonyTest : public DriverFixture {};

TEST_F(SimulationBotColonyTest, BuysBoostsUpgradesSystemsAndRevisitsOlderColonies) {
    run("frames 30");
    run("set reachedSpace true");
    run("set landedMoon true");
    // The station at level 2 and the Moon at 6 fix the order of the visits: the colony with the
    // fewest modules comes first.
    run("set spaceStationLevel 2");
    run("set moonColonyLevel 6");
    run("set hardCurrency 1000");
    run("set cash 1e15");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));

    BotProfile profile;
    profile.days = 1;
    profile.sessionsPerDay = 1;
    profile.sessionMinutes = 4;
    profile.videoProbability = 0;
    SimulationBot bot(*driver, profile);
    bot.play();

    // Looking up a kind that never happened yields an empty list, so the checks below need no
    // search first.
    std::map<std::string, std::vector<std::string>> kinds;
    for (const auto& e : bot.events()) kinds[e.kind].push_back(e.detail);
    ASSERT_FALSE(kinds["treat_boost"].empty()) << "no treat boost bought with 1,000 treats";
    EXPECT_EQ(kinds["treat_boost"].front(), "incomeBoost_2hr_OnClick 125") << "greedy takes the cheapest, at its price";
    EXPECT_FALSE(kinds["system_upgrade"].empty()) << "no colony system upgraded";
    bool direct = false, picker = false;
    for (const auto& d : kinds["revisit"]) {
        direct |= d == "SpaceStation by goSpaceStationDirect";
        picker |= d == "MoonColony by the picker";
    }
    EXPECT_TRUE(direct) << "the station, fewest modules, by its direct button";
    EXPECT_TRUE(picker) << "then the Moon by the picker";
    // The level was set to 2 above, so a higher one shows that the revisit built something and did
    // not just open the scene.
    EXPECT_GT(std::stoi(run("get spaceStationLevel")), 2);
}

TEST(SimulationReportTest, TargetsAreJudgedOnTheMedianOfEveryRun) {
    // The first of the three runs reaches the Moon too.
    std::vector<SimulationRun> runs = threeRuns();
    // One run in three arrives, so the median over all three is "not reached". That misses any
    // upper limit such as moon <= 100 and meets any lower one such as moon >= 100.
    runs.front().events.push_back({3600, 0, "arrival", "landedMoon"});
    struct Case {
        const char* target;
        bool met;
    };
    // The median for level 5 is 2 hours, so a limit of exactly 2 is met both ways and 1.9 is not.
    // No event names level 3, but reaching 5 passes it at the same time, 2 hours.
    for (const Case& c : {Case{"level 5 <= 2", true}, Case{"level 5 <= 1.9", false}, Case{"level 5 >= 2", true},
                          Case{"level 3 <= 2", true}, Case{"moon <= 100", false}, Case{"moon >= 100", true},
                          Case{"alpha >= 0", true}}) {
        SimulationReport::Target t;
        std::string why;
        ASSERT_TRUE(SimulationReport::parseTarget(c.target, t, why)) << why;
        const auto v = SimulationReport::judge(runs, {t});
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].met, c.met) << c.target << " measured " << v[0].measured;
    }
    // "level x" has no level and "soon" is no number of hours. A refused target must also say why.
    for (const char* bad : {"level x <= 1", "mars < 3", "moon <= soon", "venus >= 2"}) {
        SimulationReport::Target t;
        std::string why;
        EXPECT_FALSE(SimulationReport::parseTarget(bad, t, why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

TEST(SimulatorOutputTest, RefusesAForeignFolderAndRemovesOnlyWhatItMade) {
    const fs::path base = fs::temp_directory_path() / ("rc-sim-out-" + std::to_string(::getpid()));
    fs::remove_all(base);
    auto touch = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x\n";
    };
    // Someone else's folder: refused before anything is played or removed.
    touch(base / "theirs" / "runs" / "mine" / "data.csv");
    touch(base / "theirs" / "save" / "notes.txt");
    std::ostringstream out, err;
    EXPECT_EQ(Simulator::main({"--out", (base / "theirs").string(), "--days", "1"}, out, err), 1);
    EXPECT_NE(err.str().find("is not empty and not a simulation's output"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(base / "theirs" / "runs" / "mine" / "data.csv"));
    EXPECT_TRUE(fs::exists(base / "theirs" / "save" / "notes.txt"));
    // Claiming a folder can delete files in it, so the folder the game reads its assets from must
    // be refused and still have its files afterwards.
    EXPECT_NE(Simulator::claimOutput(AssetOverlay::currentFolder()), "") << "the game's own assets are no output";
    EXPECT_TRUE(fs::exists(fs::path(AssetOverlay::currentFolder()) / "earth.json"));

    // Its own folder: what a simulation made goes, what was put there since stays.
    const fs::path own = base / "own";
    // A folder that does not exist yet can be claimed.
    ASSERT_EQ(Simulator::claimOutput(own.string()), "");
    touch(own / "runs" / "greedy-seed1" / "progress.csv");
    touch(own / "summary.csv");
    touch(own / "assets" / "earth.json");
    // Called after the files that stand for a simulation's output and before the two that stand
    // for someone's additions, the order in which they would appear in use.
    Simulator::markOutput(own.string());
    touch(own / "runs" / "mine" / "data.csv");
    touch(own / "notes.txt");
    // The second claim does the clearing. The "runs" folder itself stays, because "mine" is still
    // inside.
    ASSERT_EQ(Simulator::claimOutput(own.string()), "");
    EXPECT_FALSE(fs::exists(own / "runs" / "greedy-seed1"));
    EXPECT_FALSE(fs::exists(own / "summary.csv"));
    EXPECT_FALSE(fs::exists(own / "assets"));
    EXPECT_TRUE(fs::exists(own / "runs" / "mine" / "data.csv"));
    EXPECT_TRUE(fs::exists(own / "notes.txt"));
    fs::remove_all(base);
}

// The whole command, with every run in a process of its own (the game's binary).
std::vector<std::string> quickRun(const fs::path& out) {
    // The smallest complete command: one session of three minutes, sampled every 30 s. Callers
    // append their own options at the end.
    return {"--days", "1",        "--sessions-per-day", "1",     "--session-minutes", "3", "--sample-seconds",
            "30",     "--runner", RC_DRIVER_PATH,       "--out", out.string()};
}

TEST_F(SimulatorTest, TwoSweepsFormAGridWithAGroupForEveryCombination) {
    auto args = quickRun(dir);
    // Two values for each of two keys give 2 x 2 = 4 groups, one key in a JSON file and one in a
    // reference table.
    args.insert(args.end(), {"--sweep", "earth.destinations.gotoSpaceKM=25,40", "--sweep",
                             "level_requirements.xml.r[lvl=1].req=7500,9000"});
    std::ostringstream out, err;
    ASSERT_EQ(Simulator::main(args, out, err), 0) << err.str();
    std::set<std::string> groups;
    for (const auto& row : csv(dir / "summary.csv")) groups.insert(row[0]);
    // The keys stand in the order they were given. A single strategy is played, so it is not part
    // of the name.
    EXPECT_EQ(groups,
              (std::set<std::string>{"earth.destinations.gotoSpaceKM=25 level_requirements.xml.r[lvl=1].req=7500",
                                     "earth.destinations.gotoSpaceKM=25 level_requirements.xml.r[lvl=1].req=9000",
                                     "earth.destinations.gotoSpaceKM=40 level_requirements.xml.r[lvl=1].req=7500",
                                     "earth.destinations.gotoSpaceKM=40 level_requirements.xml.r[lvl=1].req=9000"}));
    // all.csv: a column for each swept key, holding each row's own value.
    std::ifstream in(dir / "all.csv");
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(
        header.rfind("group,earth.destinations.gotoSpaceKM,level_requirements.xml.r[lvl=1].req,strategy,seed,", 0), 0u)
        << header;
    int rows = 0;
    for (const auto& row : csv(dir / "all.csv")) {
        ++rows;
        // Rebuilds the group's name from the row's own two values, which catches columns that are
        // swapped or filled from another run.
        EXPECT_EQ(row[0],
                  "earth.destinations.gotoSpaceKM=" + row[1] + " level_requirements.xml.r[lvl=1].req=" + row[2]);
    }
    EXPECT_GT(rows, 4 * 3);
    const auto meta = nlohmann::json::parse(slurp(dir / "run.json"));
    // The swept values are kept as the text that was typed, hence strings and not numbers.
    EXPECT_EQ(meta["sweeps"]["earth.destinations.gotoSpaceKM"], nlohmann::json({"25", "40"}));
    EXPECT_FALSE(meta["commit"].get<std::string>().empty());
    // Plots are optional: either the picture exists or the error output says they were skipped.
    EXPECT_TRUE(fs::exists(dir / "level.png") || err.str().find("plots skipped") != std::string::npos);
}

TEST_F(SimulatorTest, TargetsGiveVerdictsAndExitThreeWhenOneIsMissed) {
    // SetUp only removes the folder, and an ofstream does not create one, so the target files
    // would not be written without this.
    fs::create_directories(dir);
    std::ofstream(dir / "pass.txt") << "# pacing\nspace <= 2\nlevel 2 <= 1\nalpha >= 0.5\n";
    // 0.001 hours is 3.6 s of play, too short to reach space, so this target is bound to be
    // missed.
    std::ofstream(dir / "fail.txt") << "space <= 0.001\n";
    for (const auto& [file, code, verdict] : {std::tuple{"pass.txt", 0, "met"}, std::tuple{"fail.txt", 3, "missed"}}) {
        // Both rounds use the same folder, so the second also has to claim and replace the output
        // of the first.
        auto args = quickRun(dir / "out");
        args.insert(args.end(), {"--targets", (dir / file).string()});
        std::ostringstream out, err;
        EXPECT_EQ(Simulator::main(args, out, err), code) << file << ": " << err.str();
        const auto rows = csv(dir / "out" / "targets.csv");
        ASSERT_FALSE(rows.empty()) << file;
        for (const auto& row : rows) EXPECT_EQ(row.back(), verdict) << file << ": " << row[1];
        // One run lands where the runs of a sweep do.
        EXPECT_TRUE(fs::exists(dir / "out" / "runs" / "greedy-seed1" / "progress.csv"));
        EXPECT_FALSE(fs::exists(dir / "out" / "progress.csv"));
    }
}

TEST_F(SimulatorTest, TuneFindsAValueThatPlainRunsConfirm) {
    // How far the first destination is moves the hours to reach it.
    std::vector<std::string> args{"--vary",        "earth.destinations.gotoSpaceKM=25..60",
                                  "--target",      "space = 0.044",
                                  "--tolerance",   "0.004",
                                  "--evaluations", "10",
                                  "--runs",        "2"};
    // 0.044 hours is 158.4 s and the tolerance 14.4 s, so arrivals from 144 to 172.8 s are
    // accepted. These options end the session at 180 s, which leaves the goal within reach.
    const auto common = quickRun(dir / "tune");
    args.insert(args.end(), common.begin(), common.end());
    std::ostringstream out, err;
    ASSERT_EQ(SimulatorTune::main(args, out, err), 0) << err.str();
    std::string line, last;
    // Keeps the last line printed, which is the answer in the KEY=VALUE form that --set takes
    // below.
    for (std::istringstream lines(out.str()); std::getline(lines, line);) last = line;
    ASSERT_EQ(last.rfind("earth.destinations.gotoSpaceKM=", 0), 0u) << out.str();
    // The search starts behind the key, since the key has dots of its own.
    EXPECT_EQ(last.find('.', std::strlen("earth.destinations.gotoSpaceKM=")), std::string::npos) << "a whole number";
    EXPECT_GE(csv(dir / "tune" / "tune.csv").size(), 1u);

    // Plays the answer again in a new folder through the ordinary command, so the result does not
    // rest on the tuner's own measurements.
    auto again = quickRun(dir / "check");
    again.insert(again.end(), {"--set", last, "--runs", "2", "--no-report"});
    ASSERT_EQ(Simulator::main(again, out, err), 0) << err.str();
    std::string why;
    const auto runs = SimulationReport::readRuns((dir / "check").string(), why);
    ASSERT_EQ(runs.size(), 2u) << why;
    // These pointers refer into runs, which must stay unchanged while they are used.
    std::vector<const SimulationRun*> all;
    for (const auto& r : runs) all.push_back(&r);
    EXPECT_NEAR(SimulationReport::medianHours(all, "space"), 0.044, 0.004);
}

}  // namespace
