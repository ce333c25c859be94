/*
 * Runs a rocket through a repeating cycle of four states: wait, descend, wait on the pad, climb.
 * delayDT serves both waits and is drawn anew when a descent or climb ends, so it is ready before
 * the waiting state begins. Payment hangs on the touchdown step alone.
 */
#include "space/ColonyLaunchPad.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "space/ColonyTraffic.hpp"

// With an income of 2,000,000 and r = 0.5 the factor is 1.25 and the pay 2500.
double ColonyLaunchPad::landingPay(double dailyIncome, float r) {
    const float factor = r * 0.5f + 1.0f;
    return dailyIncome / 1000 * static_cast<double>(factor);
}

// With the defaults this is 3 plus a draw from 0 to 5, so 3 to 8 seconds.
float ColonyLaunchPad::delay() const { return minSpawnDelay + Random::range(0.0f, maxSpawnDelay - minSpawnDelay); }

float ColonyLaunchPad::rocketY() const { return rocket ? rocket->transform().localPosition.y : 0; }

void ColonyLaunchPad::setRocketY(float y) {
    if (rocket) rocket->transform().localPosition.y = y;
}

void ColonyLaunchPad::start() {
    if (rocket) rocket->setActive(false);
    currentStatus = rocketStatus::spawnCountDown;
    // With keepInitialDT the first wait is the delayDT already set; later waits are drawn.
    if (!keepInitialDT) delayDT = delay();
}

void ColonyLaunchPad::update(float dt) {
    switch (currentStatus) {
        case rocketStatus::spawnCountDown:
            delayDT -= dt;
            if (delayDT <= 0) {
                setRocketY(rocketTopY);
                if (rocket) rocket->setActive(true);
                currentStatus = rocketStatus::landing;
            }
            break;
        case rocketStatus::landing:
            setRocketY(rocketY() - moveSpeed * dt);
            if (rocketY() <= rocketBottomY) {
                // A long frame can overshoot, so the height is clamped; the state changes in this
                // same step, so one landing pays once.
                setRocketY(rocketBottomY);
                delayDT = delay();
                currentStatus = rocketStatus::launchCountDown;
                colony_traffic::pay(gameObject(), landingPay(colony_traffic::dailyIncome(), Random::value()));
            }
            break;
        case rocketStatus::launchCountDown:
            delayDT -= dt;
            if (delayDT <= 0) currentStatus = rocketStatus::launching;
            break;
        case rocketStatus::launching:
            setRocketY(rocketY() + moveSpeed * 5 * dt);
            if (rocketY() >= rocketTopY) {
                setRocketY(rocketTopY);
                delayDT = delay();
                currentStatus = rocketStatus::spawnCountDown;
            }
            break;
    }
}
