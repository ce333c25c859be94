/*
 * Pairs taps by time in tap(); doubleTapped() then spends the reserve, swaps the frames and starts
 * the boost, while update() keeps the hint in step with whether a boost is still possible.
 */
#include "ui/UIController_DoubleTap.hpp"

#include "decoration/AutoMovementPoints.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Time.hpp"
#include "state/DataController.hpp"
#include "ui/LaunchScreens.hpp"
#include "ui/UIController_Tutorial.hpp"

void UIController_DoubleTap::update(float) {
    if (boostHint) {
        const bool possible = !hasDoubleTapped && DataController::specialFuelReserve > 0;
        if (boostHint->activeSelf() != possible) boostHint->setActive(possible);
    }
}

void UIController_DoubleTap::tap() {
    const double now = Time::time();
    if (tapped) {
        if (now - lastTap < doubleTapSeconds) {
            doubleTapped();
            tapped = false;
            // Set after the call, because doubleTapped() returns at once when it is already true.
            hasDoubleTapped = true;
        }
    } else {
        tapped = true;
    }
    // A late tap becomes the new first one: of taps at 0, 0.7 and 1.0 seconds, the last two pair
    // up.
    lastTap = now;
}

void UIController_DoubleTap::doubleTapped() {
    if (hasDoubleTapped || DataController::specialFuelReserve <= 0) return;
    DataController::specialFuelReserve = 0;
    for (GameObject* f : normalFrames) {
        if (f) f->setActive(false);
    }
    for (GameObject* f : boosterFrames) {
        if (f) f->setActive(true);
    }
    if (amp) {
        amp->setPositions(rocketCamera);
        amp->setEnabled(true);
    }
    LaunchScreens::current().boostRocket();
    if (UIController_Tutorial::Instance) UIController_Tutorial::Instance->hideAll();
}
