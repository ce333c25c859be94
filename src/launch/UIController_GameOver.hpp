#pragma once

#include "launch/UIController_LaunchEnded.hpp"
#include "platform/engine/Published.hpp"

// The screen of a launch whose tank ran dry before the rocket reached its level.
class UIController_GameOver : public UIController_LaunchEnded, public Published<UIController_GameOver> {
public:
    void awake() override { publish(); }

    // Fills the screen.
    void updateLabels();

protected:
    RewardType rewardType() const override { return RewardType::OutOfFuel; }
};
