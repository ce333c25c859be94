/*
 * Looks up the analytics service and turns progression states into fixed text.
 */
#include "platform/sdk/GameAnalytics.hpp"

#include "platform/engine/Engine.hpp"

GameAnalytics& GameAnalytics::current() { return Engine::current().services().get<GameAnalytics>(); }

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "Undefined";
}
