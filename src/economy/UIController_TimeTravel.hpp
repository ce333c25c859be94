#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// Time travel: videos that pay multiples of the best launch.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_TimeTravel : public Component, public Published<UIController_TimeTravel> {
public:
    void awake() override { publish(); }

    GameObject* timeTravelButton = nullptr;
    GameObject* timeTravelUI = nullptr;
    GameObject* TTRewardUI = nullptr;
    void displayInGameUIObjects(bool) {}
    void closeTimeTravelUI() {}
    void RVx5_Continue() {}
    void RVx10_Continue() {}
    void RVx40_1_Continue() {}
    void RVx40_2_Continue() {}
};
