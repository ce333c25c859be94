#pragma once

#include <string>

// What the scene flow and the loading scene (LoadingSceneController) ask of the
// game above startup/: their analytics events (both event sinks, services/), the
// consent flow on the loading scene's consent screen (services/) and the build
// switch that forces that flow (UIController::force_GDPR_test, ui/). The session
// puts the game's own (scenes/LiveServiceCalls) in the engine's services; a test
// may put its own.
class LoadingCalls {
public:
    virtual ~LoadingCalls() = default;

    // To both event sinks, the attribution sink first.
    virtual void logTutorial(const std::string& ftue_step, const std::string& ftue_step_name,
                             const std::string& ftue_complete, const std::string& ftue_duration) = 0;
    virtual void logObjectiveReached(const std::string& player_level, const std::string& objective_step,
                                     const std::string& objective_name, const std::string& fuel_silo_size) = 0;

    // The build switch that asks the consent question whatever the saved consent type.
    virtual bool forceConsentFlow() const = 0;
    // Whether the consent screen just woken holds the consent flow; then starts its first question.
    virtual bool hasConsentFlow() const = 0;
    virtual void startConsentFlow() = 0;

    // The one in the running engine's services; throws MissingService when none was put in.
    static LoadingCalls& current();
};
