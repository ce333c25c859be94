#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Pays the colonies' income and the silo's fuel for the time away.
// Only what the launch scene calls so far; the screen itself grows here.
class OfflineController : public Component, public Published<OfflineController> {
public:
    void awake() override { publish(); }

    GameObject* offlineEarningUI = nullptr;
    void collectOfflineEarning(double) {}
    static void saveLatestPlayedTimeStamp() {}
};
