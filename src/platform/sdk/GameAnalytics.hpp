#pragma once

#include <string>

enum class ProgressionStatus { Start, Complete, Fail };

// The game-analytics service: progression events (a status and a progression
// name, optionally a score). Calls come from the main thread; an implementation
// may throw std::exception on failure, which the caller catches.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    virtual void initialize() = 0;
    virtual void newProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void newProgressionEvent(ProgressionStatus status, const std::string& progression, int score) = 0;

    // The one in the running engine's services (Engine::current().services());
    // throws MissingService when the set-up put none in.
    static GameAnalytics& current();
};

// "Start", "Complete", "Fail".
const char* progressionStatusName(ProgressionStatus status);
