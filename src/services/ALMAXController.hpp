#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "services/RewardType.hpp"

// Rewarded and interstitial videos through the ad-mediation SDK.
// Only what the launch scene calls so far; the adverts grow here.
class ALMAXController : public Component, public Published<ALMAXController> {
public:
    bool isRewardAdReady = false;
    RewardType currentRewardType = RewardType::NA;

    void awake() override { publish(); }

    void showRewardAd(RewardType type) { currentRewardType = type; }
};
