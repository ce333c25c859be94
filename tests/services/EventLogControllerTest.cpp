/*
 * Checks which analytics events the logging operations send, under which names and with which
 * parameters in which order. A test calls an operation on a sink derived from the controller; the
 * operation builds the event and hands it to the sink's logEvent, which stores it for comparison.
 * Some operations also read the saved game state and the colony price functions, which are static
 * and shared between tests, so the fixture resets them before and after each test. A log capture
 * shows what the operations report when an event could not be sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/store/Stores.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventLogController.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"

namespace {
const ColonyRow& colony(StageType stage) { return *ColonyTable::ofStage(stage); }

// One received event as plain data. The parameters are a list of pairs and not a map, so the
// default comparison also fails when they arrive in another order or when a name is repeated
// unexpectedly.
struct Sent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
    bool operator==(const Sent&) const = default;
};

// GoogleTest uses this to print events in failure messages, for example good_launch
// {player_level=7; }. It has to stay in the same namespace as Sent to be found.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    os << s.name << " {";
    for (const auto& [k, v] : s.params) os << k << "=" << v << "; ";
    return os << "}";
}

// A sink that keeps what it is handed; it can be told to fail.
class RecordingSink : public EventLogController {
public:
    // Receives what the operations of the base class build. The failure is thrown before anything
    // is stored, so a failing sink leaves its list as it was.
    void logEvent(const std::string& eventName, const EventParams& param) override {
        if (failWith) throw std::runtime_error(failWith);
        Sent s{eventName, {}};
        for (const auto& entry : param) s.params.push_back(entry);
        sent.push_back(std::move(s));
    }
    std::vector<Sent> sent;
    const char* failWith = nullptr;
};

// Colony stage types as the scene's Stage carries them.
enum class TestStageType { Earth = 0, SpaceStation = 1, Moon = 2, Mars = 3, Pluto = 4, Alpha = 5 };

class EventLogControllerTest : public ::testing::Test {
protected:
    // The price functions and the stores are static, so a value left by one test would reach the
    // next. Clearing the prices also makes "no prices" the starting state: a test that needs them
    // has to install them itself.
    EventLogControllerTest() {
        Log::setEchoToStderr(false);
        Stores::resetForTests();
        EventLogController::colonyPrices = {};
    }
    ~EventLogControllerTest() override {
        EventLogController::colonyPrices = {};
        Stores::resetForTests();
        Log::setEchoToStderr(true);
    }

    // Prices that show which level they were asked for.
    void colonyPricesByLevel() {
        // Level 1 costs 1000.5 for a module and 1.5 x 1000.5 = 1500.75 for the system; level 2
        // gives 2000.5 and 3000.75. Each level yields its own text, so an event built from the
        // wrong level shows up in the comparison.
        EventLogController::colonyPrices.buildModuleCost = [](int level) { return 1000.0 * level + 0.5; };
        EventLogController::colonyPrices.upgradeSystemCost = [](int level) { return 1.5 * (1000.0 * level + 0.5); };
    }

    RecordingSink sink;
    LogCapture log;
};

struct CatalogueCase {
    const char* label;
    std::function<void(EventLogController&)> call;
    std::vector<Sent> expected;
};

// Built on the first call and then kept, so nothing here runs before main. The level-up and unlock
// cases expect two events, a general one and one whose name is made from the argument: 10 gives
// level_10, "silo" gives upgraded_silo, and a negative level is carried into the name as level_-3.
const std::vector<CatalogueCase>& catalogue() {
    static const std::vector<CatalogueCase> cases = {
        {"appOpen", [](EventLogController& s) { s.logAppOpen(); }, {{"af_login", {}}}},
        {"levelUp10",
         [](EventLogController& s) { s.logLevelUpEvent(10); },
         {{"achievedLevel", {{"level", "10"}}}, {"level_10", {{"level", "10"}}}}},
        {"levelUpNegative",
         [](EventLogController& s) { s.logLevelUpEvent(-3); },
         {{"achievedLevel", {{"level", "-3"}}}, {"level_-3", {{"level", "-3"}}}}},
        {"unlockSilo",
         [](EventLogController& s) { s.logUnlockEvent("silo", "Tier 3"); },
         {{"unlocked_unit", {{"type", "silo"}, {"level_desc", "Tier 3"}}},
          {"upgraded_silo", {{"type", "silo"}, {"level_desc", "Tier 3"}}}}},
        {"adView",
         [](EventLogController& s) { s.logAdView("SpeedUpgrade"); },
         {{"af_ad_view", {{"af_currency", "USD"}, {"af_adrev_ad_type", "SpeedUpgrade"}}}}},
        {"adClick",
         [](EventLogController& s) { s.logAdClick("LevelUp"); },
         {{"af_ad_click", {{"af_currency", "USD"}, {"af_adrev_ad_type", "LevelUp"}}}}},
        {"incentReward",
         [](EventLogController& s) { s.logIncentReward("4", "123.5", "SpecialFuel", "0"); },
         {{"incent_reward",
           {{"player_level", "4"},
            {"fuel_silo_size", "123.5"},
            {"video_location", "SpecialFuel"},
            {"cash_multiplier", "0"}}}}},
        {"goAttempts",
         [](EventLogController& s) { s.logGoAttempts("10", "1500.25", "20", "480", "0.9", "7590.000", "3000"); },
         {{"go_attempts",
           {{"player_level", "10"},
            {"cash_balance", "1500.25"},
            {"rocket_fuel", "20"},
            {"fuel_silo_size", "480"},
            {"gauge", "0.9"},
            {"travel_distance", "7590.000"},
            {"cash_earned_amount", "3000"}}}}},
        {"tutorial",
         [](EventLogController& s) { s.logTutorial("0", "step_0", "false", "0"); },
         {{"ftue_flow",
           {{"ftue_step", "0"}, {"ftue_step_name", "step_0"}, {"ftue_complete", "false"}, {"ftue_duration", "0"}}}}},
        {"completedTutorial", [](EventLogController& s) { s.logCompletedTutorial(); }, {{"completedTutorial", {}}}},
        {"dailyReward",
         [](EventLogController& s) { s.logDailyRewardCollect("3", "Treats", "25"); },
         {{"daily_award_collect", {{"player_level", "3"}, {"item_type", "Treats"}, {"item_quantity", "25"}}}}},
        {"recordDistance",
         [](EventLogController& s) { s.logNewRecordDistance("1234.5"); },
         {{"new_record_distance", {{"travel_distance", "1234.5"}}}}},
        {"recordCash",
         [](EventLogController& s) { s.logNewRecordCash("99"); },
         {{"new_record_cash", {{"cash_earned_amount", "99"}}}}},
        {"spaceStationVisit",
         [](EventLogController& s) { s.logColonyVisit(colony(StageType::SpaceStation), "5", "100", "0.25"); },
         {{"space_station_visit", {{"player_level", "5"}, {"cash_balance", "100"}, {"idle_earning", "0.25"}}}}},
        {"moonVisit",
         [](EventLogController& s) { s.logColonyVisit(colony(StageType::Moon), "5", "100", "1"); },
         {{"moon_visit", {{"player_level", "5"}, {"cash_balance", "100"}, {"idle_earning", "1"}}}}},
        {"marsVisit",
         [](EventLogController& s) { s.logColonyVisit(colony(StageType::Mars), "5", "100", "2"); },
         {{"mars_visit", {{"player_level", "5"}, {"cash_balance", "100"}, {"idle_earning", "2"}}}}},
        {"plutoVisit",
         [](EventLogController& s) { s.logColonyVisit(colony(StageType::Pluto), "5", "100", "3"); },
         {{"pluto_visit", {{"player_level", "5"}, {"cash_balance", "100"}, {"idle_earning", "3"}}}}},
        {"alphaVisit",
         [](EventLogController& s) { s.logColonyVisit(colony(StageType::Alpha), "5", "100", "4"); },
         {{"alpha_visit", {{"player_level", "5"}, {"cash_balance", "100"}, {"idle_earning", "4"}}}}},
        {"gameFinish", [](EventLogController& s) { s.logGameFinish(); }, {{"game_finished", {}}}},
        {"perfectLaunch",
         [](EventLogController& s) { s.logPerfectLaunch("7"); },
         {{"perfect_launch", {{"player_level", "7"}}}}},
        {"goodLaunch", [](EventLogController& s) { s.logGoodLaunch("7"); }, {{"good_launch", {{"player_level", "7"}}}}},
        {"upgradeBooster",
         [](EventLogController& s) { s.logUpgradeBooster("2", "40", "SiloUpgrade"); },
         {{"rv_upgrade_booster",
           {{"player_level", "2"}, {"fuel_silo_size", "40"}, {"video_location", "SiloUpgrade"}}}}},
        {"specialFuel",
         [](EventLogController& s) { s.logSpecialFuel("2", "40", "SpecialFuel"); },
         {{"rv_special_fuel", {{"player_level", "2"}, {"fuel_silo_size", "40"}, {"video_location", "SpecialFuel"}}}}},
        {"timeMachine",
         [](EventLogController& s) { s.logTimeMachine("2", "40", "TimeTravel_RV_x5"); },
         {{"rv_time_machine",
           {{"player_level", "2"}, {"fuel_silo_size", "40"}, {"video_location", "TimeTravel_RV_x5"}}}}},
        {"randomRV",
         [](EventLogController& s) { s.logRandomRV("2", "40", "RandomRV_Earth"); },
         {{"rv_random", {{"player_level", "2"}, {"fuel_silo_size", "40"}, {"video_location", "RandomRV_Earth"}}}}},
    };
    return cases;
}

TEST_F(EventLogControllerTest, EveryOperationSendsItsEventsWithParametersInOrder) {
    for (const auto& c : catalogue()) {
        SCOPED_TRACE(c.label);
        sink.sent.clear();
        c.call(sink);
        EXPECT_EQ(sink.sent, c.expected);
    }
    // Operations catch the exceptions of their sink and log them instead of throwing, so an empty
    // log shows that no failure was swallowed on the way.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EventLogControllerTest, SavedValuesAreReadByTheOperationsThemselves) {
    DataController::experiment_group = std::string("B");
    // The decimal keeps its scale: 17.50 has to arrive as "17.50" and not as "17.5". The operation
    // fetches it itself, while the other four values of that event are passed in by the caller.
    DataController::go_attempts = *Decimal::parse("17.50");
    sink.logExperimentGroup();
    sink.logObjectiveReached("12", "2", "Landed Moon", "300.5");
    EXPECT_EQ(sink.sent, (std::vector<Sent>{
                             {"af_experiment_group", {{"experiment_group", "B"}}},
                             {"objective_reached",
                              {{"player_level", "12"},
                               {"objective_step", "2"},
                               {"objective_name", "Landed Moon"},
                               {"fuel_silo_size", "300.5"},
                               {"go_attempts", "17.50"}}},
                         }));
}

TEST_F(EventLogControllerTest, ColonyEventNamesFollowTheStageTable) {
    struct Row {
        int stage;
        const char* built;
        const char* noCash;
        const char* core;
    };
    // Stages 0 to 5 have names ending in their place, while 6 and -1 lie just outside the range on
    // either side and have to come out as "Other" for all three operations.
    const Row rows[] = {
        {0, "add_module_earth", "run_out_cash_add_module_earth", "run_out_cash_upgrade_system_income_earth"},
        {1, "add_module_space", "run_out_cash_add_module_space", "run_out_cash_upgrade_system_income_space"},
        {2, "add_module_moon", "run_out_cash_add_module_moon", "run_out_cash_upgrade_system_income_moon"},
        {3, "add_module_mars", "run_out_cash_add_module_mars", "run_out_cash_upgrade_system_income_mars"},
        {4, "add_module_pluto", "run_out_cash_add_module_pluto", "run_out_cash_upgrade_system_income_pluto"},
        {5, "add_module_alpha", "run_out_cash_add_module_alpha", "run_out_cash_upgrade_system_income_alpha"},
        {6, "Other", "Other", "Other"},
        {-1, "Other", "Other", "Other"},
    };
    // Without prices the two NoCash operations send nothing, and the count of three below would
    // not be met.
    colonyPricesByLevel();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stage);
        sink.sent.clear();
        // The stage goes in as a plain int here and as an enum in the next two calls. Casting 6
        // and -1 is well defined, because a scoped enum has int beneath it.
        sink.logModuleBuld_NoCash(r.stage);
        sink.logModuleBuilt(static_cast<TestStageType>(r.stage), true);
        sink.logCoreUpgrade_NoCash(static_cast<TestStageType>(r.stage));
        ASSERT_EQ(sink.sent.size(), 3u);
        EXPECT_EQ(sink.sent[0].name, r.noCash);
        EXPECT_EQ(sink.sent[1].name, r.built);
        EXPECT_EQ(sink.sent[2].name, r.core);
    }
}

TEST_F(EventLogControllerTest, FailedMoonBuildReportsTheSpaceStationsModulesAndTheMoonsPrices) {
    // The three levels differ, so each figure reveals its source. The space station's 7 gives the
    // total and 7 + 1 = 8 the module level; the Moon's colony level 3 gives the module cost
    // 3000.5; its system level 2 gives 1.5 x 2000.5 = 3000.75.
    DataController::spaceStationLevel = 7;
    DataController::moonColonyLevel = 3;
    DataController::moonSystemLevel = 2;
    DataController::cash = 250.5;
    // Idle earning per day: (1 - 0.99) x 1.25 x the base 1,000 a day = 12.5.
    DataController::offlineCashBonus = -99;
    // Income per second: times 86,400 seconds it makes 250 a day, a quarter of the base 1,000,
    // which is where the 1.25 comes from. The sum of 1,250 x 0.01 gives 12.5.
    DataController::spaceStationIncome = 0.0028935185185185184;
    colonyPricesByLevel();

    // The build button's order when the cash falls short.
    sink.logModuleBuld_NoCash(TestStageType::Moon);
    sink.logModuleBuilt(TestStageType::Moon, false);
    sink.logCoreUpgrade_NoCash(TestStageType::Moon);

    // The two run_out_cash events carry the same six parameters in different orders, and the
    // comparison holds each event to its own. The abbreviation "5" is simply the last character of
    // "12.5".
    EXPECT_EQ(sink.sent, (std::vector<Sent>{
                             {"run_out_cash_add_module_moon",
                              {{"add_module_cost", "3000.5"},
                               {"cash_balance", "250.5"},
                               {"system_upgrade_cost", "3000.75"},
                               {"system_income_increase_percentage", "2"},
                               {"idle_earning", "12.5"},
                               {"idle_earning_abbreviation", "5"}}},
                             {"add_module_moon",
                              {{"total_modules", "7"},
                               {"module_level", "8"},
                               {"cash_balance", "250.5"},
                               {"idle_earning", "12.5"},
                               {"idle_earning_abbreviation", "5"},
                               {"sufficient_cash_flag", "False"}}},
                             {"run_out_cash_upgrade_system_income_moon",
                              {{"system_upgrade_cost", "3000.75"},
                               {"system_income_increase_percentage", "2"},
                               {"idle_earning", "12.5"},
                               {"idle_earning_abbreviation", "5"},
                               {"add_module_cost", "3000.5"},
                               {"cash_balance", "250.5"}}},
                         }));
}

TEST_F(EventLogControllerTest, IdleEarningAbbreviationIsTheLastCharacterOfItsText) {
    struct Case {
        int bonus;
        double spaceStationIncome;
        const char* idle;
        const char* abbreviation;
    };
    // A bonus of -96 leaves 4 percent of the base, and -100 leaves nothing. In the third row 1e11
    // a second x 86,400 is 8.64e15 a day; the base 1,000 on top gives 8.640000000001E+15, which
    // ends in 5.
    const Case cases[] = {
        {-96, 0.0, "40", "0"},                             // 0.04 x 1,000
        {0, 0.0, "1000", "0"},                             // the base income alone
        {0, 1e11, "8.640000000001E+15", "5"},              // no K/M/B suffix: the exponent's last digit
        {-100, 0.0, "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idle);
        DataController::offlineCashBonus = c.bonus;
        DataController::spaceStationIncome = c.spaceStationIncome;
        sink.sent.clear();
        sink.logModuleBuilt(1, true);
        ASSERT_EQ(sink.sent.size(), 1u);
        const auto& p = sink.sent[0].params;
        // The size is asserted first because the lines below index into the list. Total modules,
        // module level and cash come before the idle earning at position 3.
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(p[3], (std::pair<std::string, std::string>{"idle_earning", c.idle}));
        EXPECT_EQ(p[4], (std::pair<std::string, std::string>{"idle_earning_abbreviation", c.abbreviation}));
        EXPECT_EQ(p[5], (std::pair<std::string, std::string>{"sufficient_cash_flag", "True"}));
    }
}

TEST_F(EventLogControllerTest, EarthAndUnknownStagesUseLevelOneForThePrices) {
    colonyPricesByLevel();
    // If the space station's level leaked into these stages, the module cost would read 9000.5
    // instead of 1000.5.
    DataController::spaceStationLevel = 9;  // not Earth's
    for (int stage : {0, 42}) {
        SCOPED_TRACE(stage);
        sink.sent.clear();
        sink.logModuleBuld_NoCash(stage);
        ASSERT_EQ(sink.sent.size(), 1u);
        EXPECT_EQ(sink.sent[0].params[0].second, "1000.5");
        EXPECT_EQ(sink.sent[0].params[2].second, "1500.75");
        EXPECT_EQ(sink.sent[0].params[3].second, "1");
    }
}

TEST_F(EventLogControllerTest, NoCashEventsWithoutColonyPricesAreDroppedAndLogged) {
    // The fixture has cleared the price functions and none are installed here. Both NoCash events
    // are dropped as a whole rather than sent without costs, and each drop writes a log line that
    // starts with the sink's class name and names the operation.
    sink.logModuleBuld_NoCash(TestStageType::Mars);
    sink.logCoreUpgrade_NoCash(TestStageType::Mars);
    sink.logModuleBuilt(TestStageType::Mars, true);  // needs no prices
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].name, "add_module_mars");
    EXPECT_TRUE(log.contains("RecordingSink log : logModuleBuld_NoCash : colony prices are not available"));
    EXPECT_TRUE(log.contains("RecordingSink log : logCoreUpgrade_NoCash : colony prices are not available"));
}

TEST_F(EventLogControllerTest, AFailingSinkNeverThrowsAndWritesTheFailure) {
    sink.failWith = "service down";
    // A level-up normally sends two events; here neither is recorded. The exception has to be
    // caught inside the operation, so callers need no handling of their own, and its text ends up
    // in the log behind the operation's name.
    EXPECT_NO_THROW(sink.logLevelUpEvent(3));
    EXPECT_NO_THROW(sink.logGoodLaunch("3"));
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(log.contains("RecordingSink log : logLevelUpEvent : service down"));
    EXPECT_TRUE(log.contains("RecordingSink log : logGoodLaunch : service down"));
}

TEST_F(EventLogControllerTest, ModuleLevelDoesNotWrapAtTheLargestLevel) {
    // The largest 32-bit int. The module level is one more, 2147483648, which does not fit in such
    // an int, so the sum has to be made in a wider type before it becomes text.
    DataController::spaceStationLevel = 2147483647;
    sink.logModuleBuilt(1, true);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].params[0].second, "2147483647");
    EXPECT_EQ(sink.sent[0].params[1].second, "2147483648");
}
}  // namespace
