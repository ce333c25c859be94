#pragma once

#include "platform/engine/Component.hpp"

// A launch pad whose small rocket drops in from above, pays a thousandth of a
// day's income (up to half as much again) when it touches down, waits, and
// climbs away again, for as long as the scene runs. Heights are the rocket's
// local y; moveSpeed is local units per second, so the pad plays the same at
// any frame rate.
class ColonyLaunchPad : public Component {
public:
    enum class rocketStatus { spawnCountDown = 0, landing = 1, launchCountDown = 2, launching = 3 };

    GameObject* rocket = nullptr;
    float rocketTopY = 5;
    float rocketBottomY = 0;
    float delayDT = 0;
    float minSpawnDelay = 3;
    float maxSpawnDelay = 8;
    float moveSpeed = 3;  // local height units per second (landing; launching is five times as fast)
    bool keepInitialDT = false;
    rocketStatus currentStatus = rocketStatus::spawnCountDown;

    void start() override;
    void update(float dt) override;

    // A day's income / 1000 × (r × 0.5 + 1) for r in [0, 1].
    static double landingPay(double dailyIncome, float r);

private:
    float delay() const;
    void setRocketY(float y);
    float rocketY() const;
};
