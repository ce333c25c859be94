#pragma once

#include <vector>

#include "services/RewardContinuations.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/values/DateTime.hpp"

class Label;
class Sprite;

// The special-fuel reserve: the in-game button, its screen with four states
// (no clock, free fill, reserve full, cool-down, uses left), the rolling record
// of video fills and the video request. A double tap during a flight spends
// the reserve (UIController_DoubleTap).
class UIController_SpecialFuel : public Component, public Published<UIController_SpecialFuel> {
public:
    std::vector<GameObject*> objectsToHide;  // in-game objects hidden while the screen shows
    GameObject* specialFuelButton = nullptr;
    GameObject* specialFuelUI = nullptr;

    // The button's decorations.
    GameObject* sfButtonCountDownGroup = nullptr;
    GameObject* sfButtonFreeFillGroup = nullptr;
    GameObject* sfButtonUsageGroup = nullptr;
    // The screen's panels.
    GameObject* internetRequiredGroup = nullptr;
    GameObject* sfUICountDownGroup = nullptr;
    GameObject* RVButtonGroup = nullptr;
    GameObject* sfFullGroup = nullptr;
    GameObject* sfUIFreeFillGroup = nullptr;  // the screen's free-fill button; shows with sfButtonFreeFillGroup

    Label* remainingCountLabel = nullptr;
    Label* sfButtonUsageLeftLabel = nullptr;
    Label* onCoolDownTimeLeftLabel = nullptr;
    Label* sfButtonCoolDownTimeLeftLabel = nullptr;
    Sprite* specialFuelSprite = nullptr;  // the reserve's gauge; its height shows full or empty

    float updateDT = 0;  // count-down timer
    float updateInterval = 0.5f;
    int maxBoostPerDay = 4;
    std::vector<DateTime> pastUsagesDateTimeList;
    int fuelFullY = 232;
    int fuelEmptyY = 20;
    bool forceIconShake = false;  // the tutorial shakes the icon even with an empty reserve

    void awake() override;
    void start() override;  // the button shows from level 4
    void update(float dt) override;

    void specialFuelButtonOnClick();
    void closeSpecialFuelUI();
    void freeFillOnClick();
    void specialFuelRVWatch();
    void specialFuelRV_Continue();
    // Adds the current time to the saved record of video fills. Nothing is
    // recorded while the clock has no time yet: a year-1 entry would never count.
    void recordSpecialFuelUsed();
    void displayInGameUIObjects(bool show);

    void refreshSpecialFuelUI();
    // Reads the saved record back, keeping the fills of the last 24 hours, and
    // saves what is left. Unreadable entries, and entries more than 24 hours in
    // the future (a clock that was set back), are dropped.
    void refreshUsageTimeStampsList();
    int getBoostLeft() const;
    // Hours until the earliest fill of the record is 24 hours old; 0 when none.
    float hoursUntilUseReturns() const;

private:
    float gaugeBottom_ = 0;  // the gauge grows upwards from here
    bool gaugeBottomKnown_ = false;

private:
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration specialFuelReward_;
};
