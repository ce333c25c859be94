#include "platform/sdk/Attribution.hpp"

#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/demo/OfflineAttribution.hpp"

namespace {
Attribution* installed = nullptr;
}

Attribution& Attribution::current() {
    if (installed) return *installed;
    static OfflineAttribution fallback(OfflineAnalytics::fallback());
    return fallback;
}

void Attribution::install(Attribution* attribution) { installed = attribution; }
