/*
 * Swings the launch marker between its limits each frame until stopped, with the tutorial, debug
 * locks and forced fraction able to override the swing before the position is written.
 */
#include "launch/LaunchGauge.hpp"

#include "platform/engine/GameObject.hpp"
#include "ui/UIController_Tutorial.hpp"

void LaunchGauge::start() {
    isGoingUp = true;
    currentValue = minValue;
}

// Only the value changes here; the marker moves when update next writes the transform. Clearing
// isGoingUp makes the swing resume downwards once the tutorial panel closes.
void LaunchGauge::pinFull() {
    isGoingUp = false;
    currentValue = maxValue;
}

void LaunchGauge::update(float dt) {
    if (isStopped) return;

    if (UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn()) {
        // Every launch during the tutorial is a full-bonus launch.
        pinFull();
    } else {
        const float d = dt * speed;
        if (isGoingUp) {
            currentValue += d;
            if (currentValue >= maxValue) {
                // Overshoot is dropped, not reflected: with maxValue 1, a step from 0.95 to 1.05
                // lands on 1.
                currentValue = maxValue;
                isGoingUp = false;
            }
        } else {
            currentValue -= d;
            if (currentValue <= minValue) {
                currentValue = minValue;
                isGoingUp = true;
            }
        }
    }

    if (debugLockGauge_Max) currentValue = maxValue;
    if (debugLockGauge_Min) currentValue = minValue;
    // Applied last, so a forced fraction beats both debug locks.
    if (forcedFraction) currentValue = *forcedFraction * maxValue;

    transform().localPosition = Vec3{0, currentValue, 0};
}

void LaunchGauge::applyForcedFraction() {
    // A stopped gauge keeps the value its launch was made with.
    if (isStopped || !forcedFraction) return;
    currentValue = *forcedFraction * maxValue;
    transform().localPosition = Vec3{0, currentValue, 0};
}
