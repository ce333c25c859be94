/*
 * Presses the debug console's buttons in a running game and checks the saved values, the screens
 * and the console's log. Most tests open the console, click a button by name and read the result
 * back with get, active or label. Buttons that may refuse, and buttons that write plain values,
 * run from two tables of cases. The log is read as text from its label and split into messages,
 * oldest first. The last test builds a driver of its own, so that it can look at the backups in a
 * fresh save folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/HeadlessDriver.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/StoreTestFiles.hpp"
#include "platform/values/DateTime.hpp"
#include "state/DataController.hpp"
#include "support/ColonyFixture.hpp"

namespace {

// The real game started with --console, on the launch pad.
class DebugConsoleTest : public ColonyFixture {
protected:
    // Switches the console on for the tests of this class and of those derived from it.
    // ConsoleDisabledTest takes DriverFixture as it is, and there the key is refused.
    bool console() const override { return true; }

    // The key is a toggle: pressed while the panel is open it would close it, and the second check
    // would fail. Call this with the console closed.
    void openConsole() {
        ASSERT_EQ(run("key backquote"), "ok");
        ASSERT_EQ(run("active consolePanel"), "true");
    }

    // The console log's lines, oldest first (each entry is a stamp line and its message).
    std::vector<std::string> logMessages() {
        // The label's answer spells a line break as a backslash and an n, two characters, so the
        // searches below look for those and not for a real newline.
        const std::string text = run("label outputArea");
        std::vector<std::string> out;
        const std::string marker = "\\n   ";
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            const size_t start = at + marker.size();
            // A message runs up to the next stamp line or to the end of the text. From "Local=A\n
            // one\nLocal=B\n   two" the loop takes "one", then "two". The first stamp has no break
            // before it, which does no harm, since the search begins at the marker behind it.
            const size_t next = text.find("\\nLocal=", start);
            out.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        }
        return out;
    }

    std::string lastLogMessage() {
        const auto lines = logMessages();
        // back() on an empty vector is undefined, so an empty log gives an empty string and the
        // comparison in the test fails in the normal way.
        return lines.empty() ? std::string() : lines.back();
    }

    // The limit comes from the game's own settings file, so the log test follows a change of that
    // value.
    static int maxLines() { return AssetFile::load("console.json").integer("log.maxLines"); }
};

using ConsoleDisabledTest = DriverFixture;

TEST_F(ConsoleDisabledTest, WithoutTheConsoleOptionNothingOpensIt) {
    const std::string answer = run("key backquote");
    EXPECT_NE(answer.find("error: the debug console is not enabled"), std::string::npos) << answer;
    EXPECT_EQ(run("active consolePanel"), "false");
    const std::string cash = run("get cash");
    // With position 0, rfind gives 0 or npos, so "not npos" means that the answer starts with
    // "error:".
    EXPECT_NE(run("click cashX10_OnClick").rfind("error:", 0), std::string::npos);
    EXPECT_EQ(run("get cash"), cash);
    EXPECT_EQ(run("active launchGauge"), "true");
}

TEST_F(ConsoleDisabledTest, ColoniesHaveNoDebugButtonsWithoutIt) {
    run("set reachedSpace true");
    run("load SpaceStation");
    ASSERT_TRUE(waitForScene("SpaceStation"));
    EXPECT_NE(run("click logOnClick").rfind("error:", 0), std::string::npos);
    EXPECT_NE(run("key backquote").rfind("error:", 0), std::string::npos);
}

TEST_F(DebugConsoleTest, TheKeyOpensAndClosesTheConsoleOverTheLaunchScreen) {
    openConsole();
    // The open panel takes the gauge's place but leaves the rest of the launch screen active.
    EXPECT_EQ(run("active launchGauge"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
    ASSERT_EQ(run("key backquote"), "ok");
    EXPECT_EQ(run("active consolePanel"), "false");
    EXPECT_EQ(run("active launchGauge"), "true");

    // Escape and the close button close it too.
    openConsole();
    ASSERT_EQ(run("key Escape"), "ok");
    EXPECT_EQ(run("active consolePanel"), "false");
    openConsole();
    ASSERT_EQ(run("click closeConsole"), "ok");
    EXPECT_EQ(run("active consolePanel"), "false");
}

TEST_F(DebugConsoleTest, UnlocksStepThroughTheDestinationsInOrder) {
    const std::vector<std::string> flags = {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"};
    const std::vector<std::string> lines = {"unlocked space station scene", "unlocked moon scene", "unlocked mars scene",
                                            "unlocked pluto scene", "unlocked alpha scene"};
    const std::vector<std::string> captions = {"Unlock Moon", "Unlock Mars", "Unlock Pluto", "Unlock Alpha", "-"};
    openConsole();
    EXPECT_EQ(run("label unlockSpaceSceneCaption"), "Unlock Space");
    for (size_t step = 0; step < flags.size(); ++step) {
        SCOPED_TRACE("press " + std::to_string(step + 1));
        ASSERT_EQ(run("click unlockSpaceScene"), "ok");
        // After press number step + 1 the flags up to index step are set and the later ones are
        // not. At step 1, for example, reachedSpace and landedMoon read True and the other three
        // False. This catches a press that skips ahead as well as one that does nothing.
        for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(run("get " + flags[i]), i <= step ? "True" : "False") << flags[i];
        // The caption names the next destination, so the captions run one place ahead of the
        // flags; after the last unlock it is "-".
        EXPECT_EQ(run("label unlockSpaceSceneCaption"), captions[step]);
        EXPECT_EQ(lastLogMessage(), lines[step]);
    }
    // A sixth press changes nothing and logs nothing.
    const size_t logged = logMessages().size();
    ASSERT_EQ(run("click unlockSpaceScene"), "ok");
    EXPECT_EQ(run("label unlockSpaceSceneCaption"), "-");
    EXPECT_EQ(logMessages().size(), logged);
}

TEST_F(DebugConsoleTest, TheUnlockCaptionFollowsTheSavedGameAfterAReload) {
    openConsole();
    // Two presses unlock space and the moon. After the reload the caption has to offer Mars, so it
    // cannot have started over from the first step.
    ASSERT_EQ(run("click unlockSpaceScene"), "ok");
    ASSERT_EQ(run("click unlockSpaceScene"), "ok");
    ASSERT_EQ(run("load Earth"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    openConsole();
    EXPECT_EQ(run("label unlockSpaceSceneCaption"), "Unlock Mars");
    ASSERT_EQ(run("click unlockSpaceScene"), "ok");
    EXPECT_EQ(run("get landedMars"), "True");
}

TEST_F(DebugConsoleTest, TheCashButtonsAddWhatTheySayWithoutTheIncomeBoost) {
    // Income x2 runs: the console's cash must not be doubled by it.
    ASSERT_EQ(run("set incomeBoostEnd 3/15/2026 9:30:00 AM"), "ok");
    // A station income of 1 per second on top of the base income, and an offline cash bonus of
    // 100, feed the expected sums below.
    ASSERT_EQ(run("set spaceStationIncome 1"), "ok");
    ASSERT_EQ(run("set offlineCashBonus 100"), "ok");
    // As the running boost must not count, the factor 2 answers to the offline cash bonus of 100.
    // The 1.0 is the station's income and 86400 the seconds in a day. If the boost were applied
    // too, the sum would come out twice as large.
    const double perDay = 2.0 * (1.0 + DataController::baseIncomePerSecond) * 86400.0;
    struct Case {
        const char* button;
        double expected;  // cash after the press, from 1,000
    };
    // Ten times 1000 is 10000; the other buttons add to the 1000. Three hours are an eighth of a
    // day, hence perDay / 8.
    const Case cases[] = {
        {"cashX10_OnClick", 10000.0},
        {"add1TrillionOnClick", 1000.0 + 1e12},
        {"addDailyIncomeOnClick", 1000.0 + perDay},
        {"add3HoursIncomeOnClick", 1000.0 + perDay / 8.0},
    };
    openConsole();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Put back before each press, so that a case does not build on the cash left by the one
        // before it.
        ASSERT_EQ(run("set cash 1000"), "ok");
        ASSERT_EQ(run(std::string("click ") + c.button), "ok");
        EXPECT_DOUBLE_EQ(number("cash"), c.expected);
    }
}

TEST_F(DebugConsoleTest, TheLogKeepsAtMostMaxLinesDroppingTheOldest) {
    const int most = maxLines();
    ASSERT_GE(most, 2);
    openConsole();
    ASSERT_EQ(run("click viewLogsOnClick"), "ok");
    // Lines logged earlier would upset the count, so the log is emptied first and the test knows
    // what is in it.
    ASSERT_EQ(run("click clear"), "ok");
    EXPECT_EQ(run("label outputArea"), "");
    ASSERT_EQ(run("click closeLogUI"), "ok");
    openConsole();
    // This line differs from the refusals that follow and so marks the oldest entry.
    ASSERT_EQ(run("click unlockSpaceScene"), "ok");
    // Level 1 cannot go lower: each press is refused with a line.
    for (int i = 1; i < most; ++i) ASSERT_EQ(run("click rocketLevelMinusOne"), "ok");
    // One unlock and most - 1 refusals fill the log exactly. With a limit of 3 that is one unlock
    // and two refusals, and nothing has been dropped yet.
    auto lines = logMessages();
    ASSERT_EQ(lines.size(), static_cast<size_t>(most));
    EXPECT_EQ(lines.front(), "unlocked space station scene");

    // One line more than fits: the size stays the same and the unlock line is the one that goes,
    // leaving a refusal in front.
    ASSERT_EQ(run("click rocketLevelMinusOne"), "ok");
    lines = logMessages();
    ASSERT_EQ(lines.size(), static_cast<size_t>(most));
    EXPECT_EQ(lines.front().find("level down refused"), 0u) << lines.front();

    const std::string text = run("label outputArea");
    EXPECT_EQ(text.rfind("Local=3/14/2026 9:30", 0), 0u) << text;
    EXPECT_NE(text.find(", Server=3/14/2026 9:30"), std::string::npos) << text;
}

TEST_F(DebugConsoleTest, LevelButtonsStepTheRocketAndStopAtLevelOne) {
    openConsole();
    // At level 1 the level goes nowhere and nothing else moves.
    ASSERT_EQ(run("click rocketLevelMinusOne"), "ok");
    EXPECT_EQ(run("get level"), "1");
    EXPECT_EQ(run("get maxFuel"), "20");
    EXPECT_EQ(run("get maxSpeed"), "10");
    EXPECT_EQ(run("get maxSilo"), "500");
    EXPECT_EQ(lastLogMessage(), "level down refused: the rocket is at level 1");

    // One level up adds 10 to the tank and 5 to the speed: 20 becomes 30 and 10 becomes 15. The
    // rocket model on show changes with the level.
    ASSERT_EQ(run("click rocketLevelAddOne"), "ok");
    EXPECT_EQ(run("get level"), "2");
    EXPECT_EQ(run("get maxFuel"), "30");
    EXPECT_EQ(run("get maxSpeed"), "15");
    EXPECT_EQ(run("active rocketsParent/Rocket_Level_2"), "true");
    EXPECT_EQ(run("active rocketsParent/Rocket_Level_1"), "false");

    // The tank is filled to level 2's limit, so that the step down has something to cut: 30 litres
    // have to become 20.
    ASSERT_EQ(run("set currentFuel 30"), "ok");
    ASSERT_EQ(run("click rocketLevelMinusOne"), "ok");
    EXPECT_EQ(run("get level"), "1");
    EXPECT_EQ(run("get maxFuel"), "20");
    EXPECT_EQ(run("get maxSpeed"), "10");
    EXPECT_EQ(run("get maxSilo"), "20");
    EXPECT_EQ(run("get currentFuel"), "20") << "the tank holds no more than it takes";
    EXPECT_EQ(run("active rocketsParent/Rocket_Level_1"), "true");
}

// One press that has to be turned down: the commands that bring the game to the edge, the button,
// the saved value to watch and the start of the line to be logged.
struct Refusal {
    const char* name;
    std::vector<std::string> setup;
    const char* button;
    const char* key;  // the value that must not change
    const char* logged;
};

// GoogleTest finds this by the argument's type and prints the case's name in its output. Without
// it the struct would appear as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ConsoleRefusalTest : public DebugConsoleTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ConsoleRefusalTest, AnActionThatWouldOverflowRefusesWithALogLine) {
    const Refusal& r = GetParam();
    // The setup runs before the value is read, so "before" already holds the extreme value and not
    // the new game's.
    for (const std::string& s : r.setup) ASSERT_EQ(run(s), "ok") << s;
    const std::string before = run(std::string("get ") + r.key);
    openConsole();
    ASSERT_EQ(run(std::string("click ") + r.button), "ok");
    EXPECT_EQ(run(std::string("get ") + r.key), before);
    // Position 0 means that the line begins with the expected words; what follows them may vary
    // with the values.
    EXPECT_EQ(lastLogMessage().find(r.logged), 0u) << lastLogMessage();
}

// A double ends near 1.8e308, so 1e308 x 10 does not fit, and neither does 1e305 x 86400 =
// 8.64e309. 2147483647 is the largest 32-bit int, so adding to it would overflow. A step down
// takes 10 from the tank, which would leave a tank of 10 with nothing. In the speed case the level
// is watched, because a refusal has to stop the whole step and not just the speed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleRefusalTest,
    ::testing::Values(
        Refusal{"CashTimesTen", {"set cash 1e308"}, "cashX10_OnClick", "cash", "cash x10 refused"},
        Refusal{"DailyIncome", {"set spaceStationIncome 1e305"}, "addDailyIncomeOnClick", "cash", "a day's income refused"},
        Refusal{"LevelAtItsMaximum", {"set level 2147483647"}, "rocketLevelAddOne", "level", "level up refused"},
        Refusal{"SpeedAtItsMaximum", {"set maxSpeed 2147483647"}, "rocketLevelAddOne", "level", "level up refused"},
        Refusal{"TankOfNothing", {"set level 2", "set maxFuel 10"}, "rocketLevelMinusOne", "maxFuel", "level down refused"},
        Refusal{"SpecialFuelReserve", {"set specialFuelReserve 2147483647"}, "addSpecialFuelReserve",
                "specialFuelReserve", "special fuel reserve refused"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// One button that writes the saved game: the commands run first, the button, and the values
// expected afterwards. A case may list several keys, since some buttons change more than one.
struct Setter {
    const char* name;
    std::vector<std::string> setup;
    const char* button;
    std::vector<std::pair<std::string, std::string>> expected;  // saved key, value after the press
};

void PrintTo(const Setter& s, std::ostream* os) { *os << s.name; }

class ConsoleSetterTest : public DebugConsoleTest, public ::testing::WithParamInterface<Setter> {};

TEST_P(ConsoleSetterTest, TheButtonWritesTheSavedGame) {
    const Setter& s = GetParam();
    // The setup moves values away from the expected result, so that a button doing nothing would
    // be noticed.
    for (const std::string& line : s.setup) ASSERT_EQ(run(line), "ok") << line;
    openConsole();
    ASSERT_EQ(run(std::string("click ") + s.button), "ok");
    for (const auto& [key, value] : s.expected) EXPECT_EQ(run("get " + key), value) << key;
}

// Refuel brings the tank from 5 to 20 and the silo from 12 to 500, the new game's limits.
// ClearSilo fills the tank as well but leaves the silo at 0. ClearAllBoosts empties the three end
// times and also the income boost hours still pending.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSetterTest,
    ::testing::Values(
        Setter{"Refuel", {"set currentFuel 5", "set currentSilo 12"}, "refuelOnClick",
               {{"currentFuel", "20"}, {"currentSilo", "500"}}},
        Setter{"ClearSilo", {"set currentFuel 5"}, "clearSiloOnClick", {{"currentFuel", "20"}, {"currentSilo", "0"}}},
        Setter{"ClearSpecialFuelUsage", {"set lastSpecialFuelBoostTimeStamps 3/14/2026 9:00:00 AM"},
               "clearSpecialFuelUsageOnClick", {{"lastSpecialFuelBoostTimeStamps", ""}}},
        Setter{"ClearTimeTravelUsage", {"set TTCoolDownFinishTimeStamps 3/14/2026 11:00:00 AM", "set TT_RV_WatchCount 3"},
               "clearTTUsageOnClick", {{"TTCoolDownFinishTimeStamps", ""}, {"TT_RV_WatchCount", "0"}}},
        Setter{"ClearAllBoosts",
               {"set incomeBoostEnd 3/15/2026 9:00:00 AM", "set fuelTankBoostEnd 3/15/2026 9:00:00 AM",
                "set refuelBoostEnd 3/15/2026 9:00:00 AM", "set pendingIncomeBoostHours 4"},
               "clearAllPremBoosts",
               {{"incomeBoostEnd", ""}, {"fuelTankBoostEnd", ""}, {"refuelBoostEnd", ""}, {"pendingIncomeBoostHours", "0"}}},
        Setter{"GreenBackground", {}, "greenBackgrounOnClick", {{"Debug_Green_Background", "True"}}}),
    [](const ::testing::TestParamInfo<Setter>& info) { return std::string(info.param.name); });

TEST_F(DebugConsoleTest, SpecialFuelReserveGrowsByOneAndCountsAFill) {
    openConsole();
    ASSERT_EQ(run("click addSpecialFuelReserve"), "ok");
    EXPECT_EQ(run("get specialFuelReserve"), "1");
    const std::string stamps = run("get lastSpecialFuelBoostTimeStamps");
    // Compared up to the minute, because the seconds depend on how many frames have run since the
    // start.
    EXPECT_EQ(stamps.rfind("3/14/2026 9:30", 0), 0u) << stamps;
}

TEST_F(DebugConsoleTest, EachBoostButtonAddsTwoHours) {
    openConsole();
    for (const std::string which : {"Income", "FuelTank", "Refuel"}) {
        SCOPED_TRACE(which);
        // The button names and the saved keys do not follow one pattern, so the key is chosen by
        // hand for each boost.
        const std::string key = which == "Income" ? "incomeBoostEnd" : which == "FuelTank" ? "fuelTankBoostEnd" : "refuelBoostEnd";
        ASSERT_EQ(run("click add2hr_" + which + "Boost"), "ok");
        const auto first = DateTime::parse(run("get " + key));
        // parse gives an optional, and reading through an empty one is undefined, so the test
        // stops here if the button wrote no date.
        ASSERT_TRUE(first.has_value()) << run("get " + key);
        ASSERT_EQ(run("click add2hr_" + which + "Boost"), "ok");
        const auto second = DateTime::parse(run("get " + key));
        ASSERT_TRUE(second.has_value());
        // A second has 10,000,000 ticks, so two hours are 72,000,000,000. The equality is exact
        // because the second press extends the end already saved; counted from the current time it
        // would add almost nothing.
        EXPECT_EQ((*second - *first).ticks(), 2LL * 3600 * 10'000'000LL);
        const auto now = DateTime::parse("3/14/2026 9:30:00 AM");
        // At least two hours and not exactly two, because the clock has moved on from 9:30 by the
        // time of the press.
        EXPECT_GE((*first - *now).ticks(), 2LL * 3600 * 10'000'000LL);
    }
}

TEST_F(DebugConsoleTest, UnlockAllMakesAnAdvancedGameWithTheIncomesOfItsLevels) {
    // Set before the unlock and expected to survive it: these five levels are behind the factor
    // 1.05 in the station's income below.
    ASSERT_EQ(run("set systemCoreLevel 5"), "ok");
    openConsole();
    ASSERT_EQ(run("click unlockAllOnClick"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 2");
    EXPECT_DOUBLE_EQ(DataController::cash, 2e31);  // "20,000,000,000,000,000,000,000,000,000,000"
    EXPECT_EQ(run("get level"), "30");
    EXPECT_EQ(run("get baseID"), "3");
    for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
        EXPECT_EQ(run(std::string("get ") + flag), "True") << flag;
    }
    // Level 30 is 29 steps above level 1: 20 + 29 x 10 = 310 for the tank, and 10 + 29 x 5 = 155
    // for the speed.
    EXPECT_EQ(run("get maxFuel"), "310");
    EXPECT_EQ(run("get maxSpeed"), "155");
    EXPECT_EQ(run("get speedBonus"), "150");
    EXPECT_EQ(run("get spaceStationLevel"), "10");
    EXPECT_EQ(run("get alphaTroopLevel"), "1");

    // The income per second of ten modules (read exactly: `get` shows 15 digits) (one for Alpha's troops), the station with its five system levels.
    auto income = [](double systemFactor, float growth, int modules, double baseDaily) {
        // The first module brings the base amount per day and each further one multiplies it by
        // growth, so ten modules give growth to the power 9; the divisions turn a day into a
        // second. Growth stays a float on purpose of the comparison: 1.31f widened to double is
        // not 1.31, and that gap is far larger than EXPECT_DOUBLE_EQ allows.
        return systemFactor * (std::pow(static_cast<double>(growth), modules - 1) * baseDaily) / 24.0 / 60.0 / 60.0;
    };
    EXPECT_DOUBLE_EQ(DataController::spaceStationIncome, income(1.05, 1.31f, 10, 18340.0));
    EXPECT_DOUBLE_EQ(DataController::moonIncome, income(1.0, 1.388f, 10, 3207865.0));
    EXPECT_DOUBLE_EQ(DataController::marsIncome, income(1.0, 1.405f, 10, 50152104424.0));
    EXPECT_DOUBLE_EQ(DataController::plutoIncome, income(1.0, 1.445f, 10, 40092079676292000.0));
    // With a single module the power is 0 and growth drops out, so this is the base amount divided
    // by 86400.
    EXPECT_DOUBLE_EQ(DataController::alphaIncome, income(1.0, 1.5f, 1, 801405549799243000000000.0));
}

TEST_F(DebugConsoleTest, TheColonyScreenShowsTheUnlockedIncome) {
    openConsole();
    ASSERT_EQ(run("click unlockAllOnClick"), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_TRUE(enter("MoonColony"));
    run("frames 10");
    EXPECT_NE(run("label incomeValueLabel_Outside"), "$0");
}

TEST_F(DebugConsoleTest, ResetStartsAgainAsANewPlayerThroughTheLoadingScene) {
    ASSERT_EQ(run("set level 12"), "ok");
    ASSERT_EQ(run("set cash 123456"), "ok");
    // Given a value first, so that the empty answer after the reset shows that it was cleared. It
    // is read before any frame runs, so the click itself has to clear it.
    ASSERT_EQ(run("set GDPR_Consent_Done_At 3/14/2026 9:00:00 AM"), "ok");
    openConsole();
    ASSERT_EQ(run("click resetGameOnClick"), "ok");
    EXPECT_EQ(run("get GDPR_Consent_Done_At"), "");
    run("frames 1");
    // After one frame the game is in the loading scene, unlike a plain reload of Earth, which
    // skips it.
    EXPECT_EQ(run("scene"), "Loading");
    ASSERT_TRUE(waitForScene("Earth"));
    run("frames 2");
    EXPECT_EQ(run("get level"), "1");
    EXPECT_EQ(run("get cash"), "1000");
    EXPECT_EQ(run("get hasStarted"), "True");
}

TEST_F(DebugConsoleTest, TheLogScreenOpensFromTheConsoleAndLeadsBackToTheGame) {
    openConsole();
    ASSERT_EQ(run("click viewLogsOnClick"), "ok");
    EXPECT_EQ(run("active logUI"), "true");
    EXPECT_EQ(run("active consolePanel"), "false");
    // Unlike the console panel, the log screen hides the launch screen completely, and closing it
    // has to bring back both that screen and the gauge.
    EXPECT_EQ(run("active inGameUI"), "false");
    ASSERT_EQ(run("click closeLogUI"), "ok");
    EXPECT_EQ(run("active logUI"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
    EXPECT_EQ(run("active launchGauge"), "true");

    // The console key leaves the log screen too.
    openConsole();
    ASSERT_EQ(run("click viewLogsOnClick"), "ok");
    ASSERT_EQ(run("key backquote"), "ok");
    EXPECT_EQ(run("active logUI"), "false");
    EXPECT_EQ(run("active inGameUI"), "true");
}

TEST_F(DebugConsoleTest, TheGaugeLocksDecideTheLaunch) {
    openConsole();
    // The gauge buttons close the console themselves. Pressing the key here as well would open it
    // again.
    ASSERT_EQ(run("click minGauge"), "ok");
    EXPECT_EQ(run("active consolePanel"), "false");
    run("frames 20");
    ASSERT_EQ(run("click launchButton"), "ok");
    run("advance 3");
    EXPECT_EQ(run("active badLaunchUI"), "true");

    // The failed flight is over, so the scene is loaded afresh to put a rocket on the pad for the
    // second lock.
    ASSERT_EQ(run("load Earth"), "ok");
    run("frames 2");
    openConsole();
    ASSERT_EQ(run("click maxGauge"), "ok");
    run("frames 20");
    ASSERT_EQ(run("click launchButton"), "ok");
    run("advance 9");
    EXPECT_EQ(run("active badLaunchUI"), "false");
    EXPECT_EQ(run("active levelUpUI"), "true") << "a full gauge reaches level 1's distance";
}

TEST_F(DebugConsoleTest, RecordingButtonsLeaveOnlyTheLaunchControls) {
    openConsole();
    ASSERT_EQ(run("click goNTrustOnly"), "ok");
    EXPECT_EQ(run("active consolePanel"), "false");
    EXPECT_EQ(run("active upgradeButton"), "false");
    EXPECT_EQ(run("active levelLabel"), "false");
    EXPECT_EQ(run("active launchButton"), "true");
    EXPECT_EQ(run("active launchGauge"), "true");
    // The buttons of this group close the console after their work, so it has to be opened again
    // before the next click.
    openConsole();
    ASSERT_EQ(run("click turnOffGo"), "ok");
    EXPECT_EQ(run("active launchButton"), "false");
    openConsole();
    ASSERT_EQ(run("click turnOffTrust"), "ok");
    EXPECT_EQ(run("active launchGauge"), "false");
}

TEST_F(DebugConsoleTest, InAColonyTheKeyAndTheLogButtonShowTheLog) {
    ASSERT_TRUE(enter("SpaceStation"));
    // The offline earnings may or may not be waiting on entering the colony; when they are, they
    // are collected first so that their screen is out of the way.
    if (run("active offlineEarningUI") == "true") {
        ASSERT_EQ(run("click collectOnClick"), "ok");
    }
    ASSERT_EQ(run("click logOnClick"), "ok");
    EXPECT_EQ(run("active logUI"), "true");
    ASSERT_EQ(run("click closeLogUI"), "ok");
    EXPECT_EQ(run("active logUI"), "false");
    EXPECT_EQ(run("active outsideUIPanel"), "true");

    ASSERT_EQ(run("key backquote"), "ok");
    EXPECT_EQ(run("active logUI"), "true");
    ASSERT_EQ(run("key backquote"), "ok");
    EXPECT_EQ(run("active logUI"), "false");

    // Hiding the colony's screen; the key brings it back.
    ASSERT_EQ(run("click debugHideAllSpaceUI"), "ok");
    EXPECT_EQ(run("active spaceUI"), "false");
    ASSERT_EQ(run("key backquote"), "ok");
    EXPECT_EQ(run("active spaceUI"), "true");
}

TEST(DebugConsoleSavedGameTest, ResetKeepsTheOldGameInTheBackups) {
    Log::setEchoToStderr(false);
    // Declared before the driver and therefore destroyed after it, so the save folder outlives the
    // game that uses it.
    TempFolder tmp;
    HeadlessDriver::Options o;
    o.saveDir = (tmp / "save").string();
    o.clock = "3/14/2026 9:30:00 AM";
    o.skipIntro = true;
    o.console = true;
    HeadlessDriver driver(o);
    auto run = [&driver](const std::string& command) { return driver.execute(command); };
    // Waits for the launch scene for at most 600 frames, so a game that never arrives ends in a
    // failed check and not in an endless loop.
    for (int i = 0; i < 600 && run("scene") != "Earth"; ++i) run("frames 1");
    ASSERT_EQ(run("scene"), "Earth");
    // A level no new game has, by which the old game can be told apart in the backups.
    ASSERT_EQ(run("set level 7"), "ok");
    ASSERT_EQ(run("key backquote"), "ok");
    ASSERT_EQ(run("click resetGameOnClick"), "ok");
    // One frame takes the game out of Earth. Without it the loop below would find the old scene
    // still there and stop at once.
    run("frames 1");
    for (int i = 0; i < 600 && run("scene") != "Earth"; ++i) run("frames 1");
    EXPECT_EQ(run("get level"), "1");

    bool kept = false;
    for (const auto& b : nlohmann::json::parse(run("save backups"))) {
        // Both the name and the level have to match. A backup without a level counts as 0, so it
        // is passed over without an exception.
        if (b["name"].get<std::string>().find("before-new-game") != std::string::npos && b.value("level", 0) == 7) kept = true;
    }
    EXPECT_TRUE(kept) << run("save backups");
    Log::setEchoToStderr(true);
}

}  // namespace
