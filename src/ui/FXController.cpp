/*
 * Matches the ground smoke to the current launch base every frame and times the screen effects
 * with a single cool-down. showFX sets the timer and update counts it down, hiding
 * currentShowingFX when it runs out.
 */
#include "ui/FXController.hpp"

#include "platform/engine/GameObject.hpp"
#include "state/DataController.hpp"

void FXController::showFX(FXObjectType type) { showFX(type, FxShowDuration); }

void FXController::showFX(FXObjectType type, float duration) {
    const auto index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(screenFXs.size()) && screenFXs[index] != nullptr) {
        screenFXs[index]->setActive(true);
        currentShowingFX = screenFXs[index];
    }
    FXCoolDown = duration;
}

// Leaves the cool-down and currentShowingFX as they are, so update still runs the timer out
// afterwards.
void FXController::stopFXs() {
    for (GameObject* fx : screenFXs) {
        if (fx != nullptr) fx->setActive(false);
    }
}

void FXController::update(float dt) {
    const int baseID = DataController::baseID;
    for (size_t i = 0; i < baseGroundSmokeFXs.size(); ++i) {
        GameObject* smoke = baseGroundSmokeFXs[i];
        if (smoke == nullptr) continue;
        // With baseID 3 only element 2 is active; an id that matches no element hides them all.
        const bool shown = static_cast<int>(i) + 1 == baseID;
        if (smoke->activeSelf() != shown) smoke->setActive(shown);
    }
    // This test lets the hiding happen once, on the frame where the timer crosses zero.
    if (FXCoolDown > 0) {
        FXCoolDown -= dt;
        if (FXCoolDown <= 0 && currentShowingFX != nullptr) currentShowingFX->setActive(false);
    }
}
