/*
 * Shows the direct-travel buttons from the landing flags while the rocket has not launched, and
 * loads a fixed scene for each button's handler. Update polls the launch flag and calls refresh
 * only when it changes, so a landing flag that changes by itself shows at the next refresh.
 */
#include "space/UIController_NewDestinations.hpp"

#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"

namespace {

void setActive(GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}

// With no rocket controller the rocket counts as not launched, so the buttons can still show.
bool launched() { return RocketController::Instance && RocketController::Instance->hasLaunched; }

}  // namespace

void UIController_NewDestinations::update(float) {
    const bool now = launched();
    if (now != launchedSeen_) {
        launchedSeen_ = now;
        refresh();
    }
}

void UIController_NewDestinations::hideAllButtons() {
    setActive(spaceStationDirectButton, false);
    setActive(moonDirectButton, false);
    setActive(marsDirectButton, false);
}

void UIController_NewDestinations::refresh() {
    hideAllButtons();
    // All buttons are already hidden here, so returning leaves them hidden after launch.
    if (launched()) return;
    // The station button needs a Moon landing; the Moon and Mars buttons both need a Mars landing.
    setActive(spaceStationDirectButton, DataController::landedMoon);
    setActive(moonDirectButton, DataController::landedMars);
    setActive(marsDirectButton, DataController::landedMars);
}

void UIController_NewDestinations::goSpaceStationDirect() { LoadingSceneController::LoadScene("SpaceStation"); }
void UIController_NewDestinations::goMoonDirect() { LoadingSceneController::LoadScene("MoonColony"); }
void UIController_NewDestinations::goMarsDirect() { LoadingSceneController::LoadScene("MarsColony"); }
