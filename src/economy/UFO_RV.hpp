#pragma once

#include "services/RewardContinuations.hpp"
#include "platform/engine/Published.hpp"
#include "platform/ui/Touchable.hpp"

// The flying saucer of the space scenes: once the station is past its first
// module it crosses the view once per visit (and not again until the launch
// scene has been started); a tap pays 5 % of a day's income, and after a few
// collections sometimes asks for a rewarded video first.
class UFO_RV : public Touchable, public Published<UFO_RV> {
public:
    bool UFOstarted = false;
    bool isDestroying = false;
    float destroyDT = 0;
    float destroyCountDown = 1;

    void awake() override;
    void update(float dt) override;
    void touched() override;

    void move();
    void stop();
    void collectCash();
    void ufoRV_Start();
    void ufoRV_Continue();

    // 5 % of a day's offline income (0.05 as a single-precision value).
    static double bonusAmount();

private:
    void setMoving(bool on);
    bool waitingForVideo_ = false;
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration ufoReward_;
};
