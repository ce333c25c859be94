#include "platform/sdk/GameAnalytics.hpp"

#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/demo/OfflineGameAnalytics.hpp"

namespace {
GameAnalytics* installed = nullptr;
}

GameAnalytics& GameAnalytics::current() {
    if (installed) return *installed;
    static OfflineGameAnalytics fallback(OfflineAnalytics::fallback());
    return fallback;
}

void GameAnalytics::install(GameAnalytics* analytics) { installed = analytics; }

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}
