/*
 * Passes progression events to the analytics service and keeps its failures away from the game.
 * Each call to the service runs inside one wrapper that turns an exception into a log line, so
 * callers get no sign of whether an event went out. The score is worked out inside the same
 * wrapper, which is why a distance that is too large also ends as a log line.
 */
#include "services/GameAnalyticsController.hpp"

#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/sdk/GameAnalytics.hpp"

namespace {
constexpr const char* kPrefix = "GameAnalyticsController log : ";

template <class F>
void reported(const char* operation, F&& call) noexcept {
    try {
        call();
    } catch (const std::exception& e) {
        Log::write(std::string(kPrefix) + operation + " : " + e.what());
    } catch (...) {
        Log::write(std::string(kPrefix) + operation + " : unknown error");
    }
}
}  // namespace

void GameAnalyticsController::awake() {
    reported("initialize", [] { GameAnalytics::current().initialize(); });
}

void GameAnalyticsController::sendProgressionStart() {
    reported("progression start", [] { GameAnalytics::current().newProgressionEvent(ProgressionStatus::Start, "game"); });
}

void GameAnalyticsController::sendProgressionComplete(const Decimal& currentDistance) {
    reported("progression complete", [&] {
        const int score = progressionScore(currentDistance);
        GameAnalytics::current().newProgressionEvent(ProgressionStatus::Complete, "game", score);
    });
}

int GameAnalyticsController::progressionScore(const Decimal& currentDistance) {
    // Beyond the 64-bit range toLongLong throws already.
    const long long whole = currentDistance.toLongLong();
    // Makes the cast below lossless: 2147483647.9 is cut to 2147483647 and passes, while
    // 2147483648 throws.
    if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
        throw DecimalOverflow("distance " + currentDistance.toString() + " does not fit a 32-bit score");
    return static_cast<int>(whole);
}
