#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/Component.hpp"
#include "platform/sdk/EventParams.hpp"
#include "state/ColonyTable.hpp"

// The game's analytics events. Each log operation builds one event (two for
// logLevelUpEvent and logUnlockEvent): a name and text parameters in a fixed
// order, and hands it to logEvent of the sink it was called on. Callers turn
// numbers into text with TextFormat::toString (plain integers, up to 15
// significant digits for doubles, 7 for floats, every digit of a decimal,
// "True"/"False").
//
// No operation throws: a failure while building or sending an event drops that
// event and writes "<sink class> log : <operation> : <message>" to the debug log.
// Callers usually reach both sinks through EventSinks.
class EventLogController : public Component {
public:
    // Hands one finished event to the sink's service.
    virtual void logEvent(const std::string& eventName, const EventParams& param) = 0;

    void logAppOpen();                                    // "af_login"
    void logExperimentGroup();                            // "af_experiment_group" with the saved experiment_group
    void logLevelUpEvent(int level);                      // "achievedLevel", then "level_<level>"
    void logUnlockEvent(const std::string& type, const std::string& LvDesc);  // "unlocked_unit", then "upgraded_<type>"
    void logAdView(const std::string& af_adrev_ad_type);
    void logAdClick(const std::string& af_adrev_ad_type);
    void logIncentReward(const std::string& player_level, const std::string& fuel_silo_size,
                         const std::string& video_location, const std::string& multiplier);
    void logGoAttempts(const std::string& playerLevel, const std::string& cash_balance, const std::string& rocket_fuel,
                       const std::string& fuel_silo_size, const std::string& gauge,
                       const std::string& travel_distance, const std::string& cash_earned_amount);
    void logTutorial(const std::string& ftue_step, const std::string& ftue_step_name,
                     const std::string& ftue_complete, const std::string& ftue_duration);
    void logCompletedTutorial();
    void logDailyRewardCollect(const std::string& player_level, const std::string& item_type,
                               const std::string& item_quantity);
    void logNewRecordDistance(const std::string& travel_distance);
    void logNewRecordCash(const std::string& cash_earned_amount);
    // The saved go_attempts is added as a fifth parameter.
    void logObjectiveReached(const std::string& player_level, const std::string& objective_step,
                             const std::string& objective_name, const std::string& fuel_silo_size);
    // "<colony>_visit" ("space_station_visit", "moon_visit", …).
    void logColonyVisit(const ColonyRow& colony, const std::string& player_level, const std::string& cash_balance,
                        const std::string& idle_earning);
    void logGameFinish();
    void logPerfectLaunch(const std::string& player_level);
    void logGoodLaunch(const std::string& player_level);
    void logUpgradeBooster(const std::string& player_level, const std::string& fuel_silo_size,
                           const std::string& video_location);
    void logSpecialFuel(const std::string& player_level, const std::string& fuel_silo_size,
                        const std::string& video_location);
    void logTimeMachine(const std::string& player_level, const std::string& fuel_silo_size,
                        const std::string& video_location);
    void logRandomRV(const std::string& player_level, const std::string& fuel_silo_size,
                     const std::string& video_location);

    // The colony events, named by the colony's stage type (Stage::StageType:
    // Earth 0, SpaceStation 1, Moon 2, Mars 3, Pluto 4, Alpha 5; any other value
    // gives "Other"). They take the stage type of the scene's Stage as it is.
    template <class StageTypeT>
        requires(std::is_enum_v<StageTypeT> || std::is_integral_v<StageTypeT>)
    void logModuleBuilt(StageTypeT stageType, bool hasEnoughCash) {
        moduleBuilt(static_cast<int>(stageType), hasEnoughCash);
    }
    template <class StageTypeT>
        requires(std::is_enum_v<StageTypeT> || std::is_integral_v<StageTypeT>)
    void logModuleBuld_NoCash(StageTypeT stageType) {
        moduleBuildNoCash(static_cast<int>(stageType));
    }
    template <class StageTypeT>
        requires(std::is_enum_v<StageTypeT> || std::is_integral_v<StageTypeT>)
    void logCoreUpgrade_NoCash(StageTypeT stageType) {
        coreUpgradeNoCash(static_cast<int>(stageType));
    }

    // The colony prices the two no-cash events carry: getBuildSpaceModuleCost and
    // getUpgradeSpaceSystemCost of the colony scene's controller for a 1-based
    // level. That controller sets both when it is created and clears them when it
    // goes; while they are unset those two events cannot be built and are dropped.
    struct ColonyPrices {
        std::function<double(int level_1_based)> buildModuleCost;
        std::function<double(int level_1_based)> upgradeSystemCost;
    };
    static inline ColonyPrices colonyPrices;

    // The event names of the colony table for a stage type.
    static std::string moduleBuiltEventName(int stageType);
    static std::string moduleNoCashEventName(int stageType);
    static std::string coreUpgradeNoCashEventName(int stageType);

protected:
    // Writes "<sink class> log : <operation> : <message>" to the debug log.
    void logFailure(const char* operation, const char* message) const noexcept;

private:
    // Runs `build` (which makes the event and calls logEvent) and catches any failure.
    template <class F>
    void guarded(const char* operation, F&& build) noexcept;

    void simpleEvent(const char* operation, const char* eventName, const EventParams& params) noexcept;
    void videoEvent(const char* operation, const char* eventName, const std::string& player_level,
                    const std::string& fuel_silo_size, const std::string& video_location) noexcept;

    void moduleBuilt(int stageType, bool hasEnoughCash) noexcept;
    void moduleBuildNoCash(int stageType) noexcept;
    void coreUpgradeNoCash(int stageType) noexcept;
};
