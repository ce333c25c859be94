#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The upgrade screen.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_Upgrade : public Component, public Published<UIController_Upgrade> {
public:
    void awake() override { publish(); }

    bool isPreviewingOtherBase = false;
    void refreshCashAdUpgradeButtons() {}
    void siloAd_Continue() {}
    void speedAd_Continue() {}
    void offlineEarnAd_Continue() {}
};
