#pragma once

#include <string>
#include <vector>

#include "services/RewardContinuations.hpp"
#include "launch/UIController_LaunchEnded.hpp"
#include "platform/engine/Published.hpp"

class SlowCountDisplay;

// The screen of a launch that reached its level: shows the launch's cash and
// distance and the rocket of the next level, and levels the rocket up as it opens.
class UIController_LevelUp : public UIController_LaunchEnded, public Published<UIController_LevelUp> {
public:
    std::vector<GameObject*> endStageRockets;  // element i shows the rocket of level i + 1
    SlowCountDisplay* fuel = nullptr;          // counts the tank size up
    SlowCountDisplay* spd = nullptr;           // counts the speed up
    Label* title = nullptr;
    Label* newRocketName = nullptr;
    Label* newRocketCaption = nullptr;
    Label* newLabel = nullptr;
    std::vector<std::string> rocketNames;  // element i names the rocket of level i + 1

    void awake() override {
        publish();
        levelUpReward_ = RewardContinuations::add(RewardType::LevelUp, "UIController_LevelUp.watchAdContinue", [this] { watchAdContinue(); });
    }

    // Fills the screen and performs the level-up.
    void updateLabels();

protected:
    RewardType rewardType() const override { return RewardType::LevelUp; }

private:
    void showNextRocket(int level);
    void logLevelUp(int newLevel);

private:
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration levelUpReward_;
};
