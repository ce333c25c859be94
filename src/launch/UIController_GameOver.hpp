#pragma once

#include "services/RewardContinuations.hpp"
#include "launch/UIController_LaunchEnded.hpp"
#include "platform/engine/Published.hpp"

// The screen of a launch whose tank ran dry before the rocket reached its level.
class UIController_GameOver : public UIController_LaunchEnded, public Published<UIController_GameOver> {
public:
    void awake() override {
        publish();
        outOfFuelReward_ = RewardContinuations::add(RewardType::OutOfFuel, "UIController_GameOver.watchAdContinue", [this] { watchAdContinue(); });
    }

    // Fills the screen.
    void updateLabels();

protected:
    RewardType rewardType() const override { return RewardType::OutOfFuel; }

private:
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration outOfFuelReward_;
};
