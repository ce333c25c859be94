#pragma once

#include <string>
#include <vector>

#include "services/RewardContinuations.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Published.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/values/DateTime.hpp"

class CollectEffect;
class Label;

// Time travel: watched videos pay the cash of several of the best launches the
// rocket could make now. A cycle offers x5 (one video), x10 (one video) and x40
// (two videos), then rests for a day. Each multiple grows with the
// destinations reached (the performance bonus).
//
// The cash of a reward is credited when its video has been watched; the reward
// screen and the flying icons only show it, so closing the game or changing
// scene on the way loses nothing.
class UIController_TimeTravel : public Component, public Published<UIController_TimeTravel> {
public:
    std::vector<GameObject*> objectsToHide;
    std::vector<GameObject*> vBars;  // four step marks; exactly one is lit
    std::vector<GameObject*> BGs;
    GameObject* timeTravelButton = nullptr;
    GameObject* timeTravelUI = nullptr;
    GameObject* TTRewardUI = nullptr;
    GameObject* onCoolDownGroup = nullptr;
    GameObject* connectingGroup = nullptr;
    GameObject* TTButtonCoolDownGroup = nullptr;
    GameObject* usageGroup = nullptr;
    GameObject* RV_x5 = nullptr;
    GameObject* RV_x10 = nullptr;
    GameObject* RV_x40 = nullptr;
    GameObject* RV_x5_FREE = nullptr;
    GameObject* claimed_x5 = nullptr;
    GameObject* claimed_x10 = nullptr;
    GameObject* claimed_x40 = nullptr;
    GameObject* lock_x10 = nullptr;
    GameObject* lock_x40 = nullptr;
    GameObject* performanceBar = nullptr;
    GameObject* performanceBarFXPosition = nullptr;
    GameObject* rocketsParent = nullptr;  // rocket models "Rocket_Level_" + level, with a ScaleChange

    Label* earn_x5_Label = nullptr;
    Label* earn_x10_Label = nullptr;
    Label* earn_x40_Label = nullptr;
    Label* iconLabel_x5 = nullptr;
    Label* iconLabel_x10 = nullptr;
    Label* iconLabel_x40 = nullptr;
    Label* increaseObjective = nullptr;
    Label* x40_RV_WatchCount = nullptr;
    Label* TTButtonCoolDownLabel = nullptr;
    Label* coolDownGroupLabel = nullptr;
    Label* usageCountLabel = nullptr;
    Label* rewardUICountLabel = nullptr;
    Label* rewardUIAmountLabel = nullptr;
    Label* launchPerformanceTitle = nullptr;
    Label* blocker_x10 = nullptr;
    Label* blocker_x40 = nullptr;

    float updateDT = 0;  // count-down timer
    float updateInterval = 0.5f;
    double rewardAmount = 0;
    CollectEffect* cec = nullptr;
    Vec2 cecStart, cecEnd;  // canvas points the cash icons fly between
    int FXMoneyCount = 10;
    int launchBonus = 0;
    bool performanceBonusUpdated = false;
    bool movePerfBar = false;
    float targetBarXPosition = 0.488f;
    float barMoveSpeed = 0.5f;
    Prefab sparkleFX;
    float sparkleDT = 0;  // count-down timer
    float sparkleInterval = 0.1f;

    void awake() override;
    void start() override;  // the button shows from level 8
    void update(float dt) override;

    void timeTravelButtonOnClick();
    void closeTimeTravelUI();
    void RVx5_OnClick();
    void RVx10_OnClick();
    void RVx40_OnClick();
    void RVx5_Continue();
    void RVx10_Continue();
    void RVx40_1_Continue();
    void RVx40_2_Continue();
    // Credits the reward and opens the reward screen.
    void reward(int launchCount, double amount);
    // Flies the cash icons and goes back to the time-travel screen.
    void collectionOnClick();
    // One cash icon has landed (the cash itself was credited with the reward).
    void addTimeTravelCash();
    void enableRVx5FREE();
    void displayInGameUIObjects(bool show);

    void hideAll();
    void refreshUIContents();
    void refreshUsageLeft();
    void updatePerformanceBonus();

    // The performance level from the destinations reached (0 to 5).
    static int getPerformanceLevel();
    // The cash of the slot with multiple m: the best launch times (launchBonus + m).
    double rewardFor(int multiple) const;
    int iconsLanded() const { return iconsLanded_; }

private:
    void writeCoolDown(const DateTime& end, const DateTime& now);
    void logVideo(const std::string& location);
    // The three slots' cash labels; while the screen is hidden they wait until it shows.
    void writeEarnLabels();
    int iconsLanded_ = 0;
    bool earnLabelsStale_ = false;

private:
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration x5Reward_;
    RewardContinuations::Registration x10Reward_;
    RewardContinuations::Registration x40_1Reward_;
    RewardContinuations::Registration x40_2Reward_;
};
