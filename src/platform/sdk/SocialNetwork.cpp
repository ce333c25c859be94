#include "platform/sdk/SocialNetwork.hpp"

#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/demo/OfflineSocialNetwork.hpp"

namespace {
SocialNetwork* installed = nullptr;
}

SocialNetwork& SocialNetwork::current() {
    if (installed) return *installed;
    static OfflineSocialNetwork fallback(OfflineAnalytics::fallback());
    return fallback;
}

void SocialNetwork::install(SocialNetwork* network) { installed = network; }
