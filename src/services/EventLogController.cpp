/*
 * Turns moments in the game into named analytics events and hands each one to the virtual logEvent
 * of the sink it was called on. Sending runs inside guarded, which stops an exception at that
 * operation and passes its message to logFailure. Events without parameters go through
 * simpleEvent, and the four "rv_" events share videoEvent. The colony events first map a stage
 * type to a row of ColonyTable, then read cash, levels and idle earning from DataController at the
 * moment of the call. Their costs come from the static colonyPrices, which is shared by every
 * sink.
 */
#include "services/EventLogController.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"

namespace {
// A colony's module level M and system level S from the saved game.
struct ColonyLevels {
    // Both levels are handed unchanged to the functions in colonyPrices, which expect levels
    // counted from 1.
    int moduleLevel;
    int systemLevel;
};

ColonyLevels colonyLevels(int stageType) {
    const ColonyRow* colony = ColonyTable::ofStage(static_cast<StageType>(stageType));
    // Level 1 is the lowest level the price functions take, so a stage without a row still yields
    // a price that can be sent.
    if (!colony) return {1, 1};  // Earth and anything else
    return {colony->level, colony->systemLevel};
}

// "" for a number that is no stage.
std::string_view colonySuffix(int stageType) {
    // Earth is answered before the table is searched, so its events end in "earth" whatever the
    // table holds.
    if (stageType == static_cast<int>(StageType::Earth)) return "earth";
    const ColonyRow* colony = ColonyTable::ofStage(static_cast<StageType>(stageType));
    // The empty view is the signal colonyEventName tests for. The result is only a view, so the
    // text behind it has to outlive its use; colonyEventName copies it into a string straight
    // away.
    return colony ? colony->eventSuffix : std::string_view();
}

// The prefix is used only when a suffix exists: "add_module_" with stage 0 gives
// "add_module_earth". For an unknown stage the prefix is dropped too, so the three kinds of colony
// event then all carry the bare name "Other".
std::string colonyEventName(const char* prefix, int stageType) {
    const std::string_view suffix = colonySuffix(stageType);
    return !suffix.empty() ? std::string(prefix) + std::string(suffix) : std::string("Other");
}

// The idle earning per day.
double idleEarningPerDay() { return DataController::getTotalOfflineEarning_PerSecond() * 60 * 60 * 24; }

// The last character of a number's text ("12.5" gives "5"); no suffix is formed.
std::string lastCharacter(const std::string& text) { return text.empty() ? std::string() : text.substr(text.size() - 1); }

// Calling an empty std::function would throw by itself, but with a general message. Testing first
// puts the real reason, no colony scene controller, into the debug log once guarded has caught the
// exception.
double colonyPrice(const std::function<double(int)>& price, int level) {
    if (!price) throw std::runtime_error("colony prices are not available (no colony scene controller)");
    return price(level);
}
}  // namespace

// Runs build at once and keeps nothing after returning, which is why the lambdas below may capture
// their arguments by reference. The template is private and defined here, so its uses have to stay
// in this source file.
template <class F>
void EventLogController::guarded(const char* operation, F&& build) noexcept {
    try {
        build();
    } catch (const std::exception& e) {
        // With no colony prices set, for example, moduleBuildNoCash ends here, and the log line
        // names logModuleBuld_NoCash followed by the message from colonyPrice.
        logFailure(operation, e.what());
    } catch (...) {
        // Something thrown that is not a std::exception has no message to pass on. Without this
        // clause it would leave a noexcept function and end the program.
        logFailure(operation, "unknown error");
    }
}

void EventLogController::logFailure(const char* operation, const char* message) const noexcept {
    // Joining the strings or writing the line can throw as well, and this runs inside guarded's
    // handlers, where a second exception would end the program.
    try {
        Log::write(typeName() + " log : " + operation + " : " + message);
    } catch (...) {
        // Nothing more can be done about a failure to report a failure.
    }
}

// The params may be a temporary, such as the empty braces some callers pass: it lives until this
// call returns, and the event has been handed over by then.
void EventLogController::simpleEvent(const char* operation, const char* eventName,
                                     const EventParams& params) noexcept {
    guarded(operation, [&] { logEvent(eventName, params); });
}

void EventLogController::logAppOpen() { simpleEvent("logAppOpen", "af_login", {}); }

void EventLogController::logExperimentGroup() {
    // The saved value is read inside the lambda so that a failure to read it is caught like a
    // failure to send.
    guarded("logExperimentGroup", [&] {
        EventParams p;
        p.add("experiment_group", DataController::experiment_group.get());
        logEvent("af_experiment_group", p);
    });
}

void EventLogController::logLevelUpEvent(int level) {
    guarded("logLevelUpEvent", [&] {
        EventParams p;
        p.add("level", TextFormat::toString(level));
        // Level 10 sends "achievedLevel" and then "level_10", both with level "10". If the first
        // send throws, the second is not tried.
        logEvent("achievedLevel", p);
        logEvent("level_" + TextFormat::toString(level), p);
    });
}

void EventLogController::logUnlockEvent(const std::string& type, const std::string& LvDesc) {
    guarded("logUnlockEvent", [&] {
        EventParams p;
        p.add("type", type);
        p.add("level_desc", LvDesc);
        logEvent("unlocked_unit", p);
        // The type goes into the event name exactly as given, so each distinct spelling makes a
        // separate event.
        logEvent("upgraded_" + type, p);
    });
}

void EventLogController::logAdView(const std::string& af_adrev_ad_type) {
    guarded("logAdView", [&] {
        // The currency is a fixed text and no amount goes with it; the ad type is the only value
        // that varies.
        logEvent("af_ad_view", EventParams{{"af_currency", "USD"}, {"af_adrev_ad_type", af_adrev_ad_type}});
    });
}

void EventLogController::logAdClick(const std::string& af_adrev_ad_type) {
    guarded("logAdClick", [&] {
        logEvent("af_ad_click", EventParams{{"af_currency", "USD"}, {"af_adrev_ad_type", af_adrev_ad_type}});
    });
}

void EventLogController::logIncentReward(const std::string& player_level, const std::string& fuel_silo_size,
                                         const std::string& video_location, const std::string& multiplier) {
    guarded("logIncentReward", [&] {
        logEvent("incent_reward", EventParams{{"player_level", player_level},
                                              {"fuel_silo_size", fuel_silo_size},
                                              {"video_location", video_location},
                                              {"cash_multiplier", multiplier}});
    });
}

void EventLogController::logGoAttempts(const std::string& playerLevel, const std::string& cash_balance,
                                       const std::string& rocket_fuel, const std::string& fuel_silo_size,
                                       const std::string& gauge, const std::string& travel_distance,
                                       const std::string& cash_earned_amount) {
    // All seven arguments are strings, so two swapped at a call site still compile and end up
    // under the wrong keys. Check callers against this order when changing it.
    guarded("logGoAttempts", [&] {
        logEvent("go_attempts", EventParams{{"player_level", playerLevel},
                                            {"cash_balance", cash_balance},
                                            {"rocket_fuel", rocket_fuel},
                                            {"fuel_silo_size", fuel_silo_size},
                                            {"gauge", gauge},
                                            {"travel_distance", travel_distance},
                                            {"cash_earned_amount", cash_earned_amount}});
    });
}

void EventLogController::logTutorial(const std::string& ftue_step, const std::string& ftue_step_name,
                                     const std::string& ftue_complete, const std::string& ftue_duration) {
    guarded("logTutorial", [&] {
        logEvent("ftue_flow", EventParams{{"ftue_step", ftue_step},
                                          {"ftue_step_name", ftue_step_name},
                                          {"ftue_complete", ftue_complete},
                                          {"ftue_duration", ftue_duration}});
    });
}

void EventLogController::logCompletedTutorial() { simpleEvent("logCompletedTutorial", "completedTutorial", {}); }

void EventLogController::logDailyRewardCollect(const std::string& player_level, const std::string& item_type,
                                               const std::string& item_quantity) {
    guarded("logDailyRewardCollect", [&] {
        logEvent("daily_award_collect", EventParams{{"player_level", player_level},
                                                    {"item_type", item_type},
                                                    {"item_quantity", item_quantity}});
    });
}

void EventLogController::logNewRecordDistance(const std::string& travel_distance) {
    guarded("logNewRecordDistance",
            [&] { logEvent("new_record_distance", EventParams{{"travel_distance", travel_distance}}); });
}

void EventLogController::logNewRecordCash(const std::string& cash_earned_amount) {
    guarded("logNewRecordCash",
            [&] { logEvent("new_record_cash", EventParams{{"cash_earned_amount", cash_earned_amount}}); });
}

void EventLogController::logObjectiveReached(const std::string& player_level, const std::string& objective_step,
                                             const std::string& objective_name,
                                             const std::string& fuel_silo_size) {
    guarded("logObjectiveReached", [&] {
        // go_attempts is read when the event is built, so an attempt is included only if the saved
        // counter was raised before this call.
        logEvent("objective_reached",
                 EventParams{{"player_level", player_level},
                             {"objective_step", objective_step},
                             {"objective_name", objective_name},
                             {"fuel_silo_size", fuel_silo_size},
                             {"go_attempts", TextFormat::toString(DataController::go_attempts.get())}});
    });
}

void EventLogController::logColonyVisit(const ColonyRow& colony, const std::string& player_level,
                                        const std::string& cash_balance, const std::string& idle_earning) {
    // guarded takes a plain character pointer, so the name is kept in a local string that lives
    // until the call is over.
    const std::string operation = "log" + std::string(colony.name) + "Visit";
    guarded(operation.c_str(), [&] {
        // A copy is edited, leaving the table's text as it was. Only spaces change and letter case
        // is kept: "space station" becomes "space_station", and the event is
        // "space_station_visit".
        std::string eventName(colony.word);
        std::replace(eventName.begin(), eventName.end(), ' ', '_');
        logEvent(eventName + "_visit",
                 EventParams{
                     {"player_level", player_level}, {"cash_balance", cash_balance}, {"idle_earning", idle_earning}});
    });
}

void EventLogController::logGameFinish() { simpleEvent("logGameFinish", "game_finished", {}); }

void EventLogController::logPerfectLaunch(const std::string& player_level) {
    guarded("logPerfectLaunch", [&] { logEvent("perfect_launch", EventParams{{"player_level", player_level}}); });
}

void EventLogController::logGoodLaunch(const std::string& player_level) {
    guarded("logGoodLaunch", [&] { logEvent("good_launch", EventParams{{"player_level", player_level}}); });
}

// The operation appears only in the debug log on failure, while eventName is what the sink
// receives.
void EventLogController::videoEvent(const char* operation, const char* eventName, const std::string& player_level,
                                    const std::string& fuel_silo_size,
                                    const std::string& video_location) noexcept {
    guarded(operation, [&] {
        logEvent(eventName, EventParams{{"player_level", player_level},
                                        {"fuel_silo_size", fuel_silo_size},
                                        {"video_location", video_location}});
    });
}

void EventLogController::logUpgradeBooster(const std::string& player_level, const std::string& fuel_silo_size,
                                           const std::string& video_location) {
    videoEvent("logUpgradeBooster", "rv_upgrade_booster", player_level, fuel_silo_size, video_location);
}

void EventLogController::logSpecialFuel(const std::string& player_level, const std::string& fuel_silo_size,
                                        const std::string& video_location) {
    videoEvent("logSpecialFuel", "rv_special_fuel", player_level, fuel_silo_size, video_location);
}

void EventLogController::logTimeMachine(const std::string& player_level, const std::string& fuel_silo_size,
                                        const std::string& video_location) {
    videoEvent("logTimeMachine", "rv_time_machine", player_level, fuel_silo_size, video_location);
}

void EventLogController::logRandomRV(const std::string& player_level, const std::string& fuel_silo_size,
                                     const std::string& video_location) {
    videoEvent("logRandomRV", "rv_random", player_level, fuel_silo_size, video_location);
}

// The three name functions are static and read no saved state, so a name can be had without a
// sink.
std::string EventLogController::moduleBuiltEventName(int stageType) {
    return colonyEventName("add_module_", stageType);
}

std::string EventLogController::moduleNoCashEventName(int stageType) {
    return colonyEventName("run_out_cash_add_module_", stageType);
}

std::string EventLogController::coreUpgradeNoCashEventName(int stageType) {
    return colonyEventName("run_out_cash_upgrade_system_income_", stageType);
}

void EventLogController::moduleBuilt(int stageType, bool hasEnoughCash) noexcept {
    guarded("logModuleBuilt", [&] {
        // Every colony reports the space station's module count here.
        const long long spaceStationLevel = DataController::spaceStationLevel.get();
        // Formatted once, so that the earning and its last character come from the same text. An
        // earning of 0.5 per second is 43200 per day, sent as "43200" and "0".
        const std::string idle = TextFormat::toString(idleEarningPerDay());
        EventParams p;
        p.add("total_modules", TextFormat::toString(spaceStationLevel));
        // One more than the count above: a saved level of 4 sends total_modules "4" and
        // module_level "5".
        p.add("module_level", TextFormat::toString(spaceStationLevel + 1));
        p.add("cash_balance", TextFormat::toString(DataController::cash.get()));
        p.add("idle_earning", idle);
        p.add("idle_earning_abbreviation", lastCharacter(idle));
        p.add("sufficient_cash_flag", TextFormat::toString(hasEnoughCash));
        logEvent(moduleBuiltEventName(stageType), p);
    });
}

void EventLogController::moduleBuildNoCash(int stageType) noexcept {
    guarded("logModuleBuld_NoCash", [&] {
        // Both levels are taken together before any price is asked for, so the costs and the
        // system level sent describe the same row.
        const ColonyLevels row = colonyLevels(stageType);
        const std::string idle = TextFormat::toString(idleEarningPerDay());
        EventParams p;
        // The colony's current level is the argument, without adding one: at module level 3 the
        // function is called with 3.
        p.add("add_module_cost", TextFormat::toString(colonyPrice(colonyPrices.buildModuleCost, row.moduleLevel)));
        p.add("cash_balance", TextFormat::toString(DataController::cash.get()));
        p.add("system_upgrade_cost",
              TextFormat::toString(colonyPrice(colonyPrices.upgradeSystemCost, row.systemLevel)));
        // The value sent is the system level itself, so level 4 is sent as "4".
        p.add("system_income_increase_percentage", TextFormat::toString(row.systemLevel));
        p.add("idle_earning", idle);
        p.add("idle_earning_abbreviation", lastCharacter(idle));
        logEvent(moduleNoCashEventName(stageType), p);
    });
}

// Carries the same six parameters as moduleBuildNoCash, with the upgrade cost first. Both price
// functions are needed here too: if either is unset, colonyPrice throws before logEvent is reached
// and nothing partial is sent.
void EventLogController::coreUpgradeNoCash(int stageType) noexcept {
    guarded("logCoreUpgrade_NoCash", [&] {
        const ColonyLevels row = colonyLevels(stageType);
        const std::string idle = TextFormat::toString(idleEarningPerDay());
        EventParams p;
        p.add("system_upgrade_cost",
              TextFormat::toString(colonyPrice(colonyPrices.upgradeSystemCost, row.systemLevel)));
        p.add("system_income_increase_percentage", TextFormat::toString(row.systemLevel));
        p.add("idle_earning", idle);
        p.add("idle_earning_abbreviation", lastCharacter(idle));
        p.add("add_module_cost", TextFormat::toString(colonyPrice(colonyPrices.buildModuleCost, row.moduleLevel)));
        p.add("cash_balance", TextFormat::toString(DataController::cash.get()));
        logEvent(coreUpgradeNoCashEventName(stageType), p);
    });
}
