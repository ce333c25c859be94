/*
 * Passes requests from the launch screens on to the controllers that own the objects concerned,
 * looking each Instance up afresh and keeping no pointer or other state. A command is dropped when
 * its owner is absent. A question then gets a fallback: false, an empty optional or, for
 * claimLaunchCash alone, true. Operations that touch two owners test them separately, so one being
 * absent does not stop the other.
 */
#include "scenes/LiveLaunchScreens.hpp"

#include "economy/HardCurrencyController.hpp"
#include "economy/OfflineController.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UIController_BaseUpgradeRequired.hpp"
#include "launch/UIController_BoostResult.hpp"
#include "launch/UIController_GameOver.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "launch/UIController_NewRocketDisplay.hpp"
#include "launch/UIController_Rockets.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "platform/engine/GameObject.hpp"
#include "space/UIController_Travel.hpp"

namespace {

// Accepts null because the callers below test only the controller, not the button or panel field
// they read from it.
void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}

}  // namespace

void LiveLaunchScreens::closeScreens() {
    if (UIController_Rockets::Instance) UIController_Rockets::Instance->close();
    if (UIController_BoostResult::Instance) UIController_BoostResult::Instance->close();
}

void LiveLaunchScreens::refreshNewRocketDisplay() {
    if (UIController_NewRocketDisplay::Instance) UIController_NewRocketDisplay::Instance->refresh();
}

void LiveLaunchScreens::refreshLevelUp() {
    if (UIController_LevelUp::Instance) UIController_LevelUp::Instance->updateLabels();
}

void LiveLaunchScreens::refreshGameOver() {
    if (UIController_GameOver::Instance) UIController_GameOver::Instance->updateLabels();
}

void LiveLaunchScreens::openBoostedResult(bool isLevelUp) {
    if (UIController_BoostResult::Instance) UIController_BoostResult::Instance->open(isLevelUp);
}

void LiveLaunchScreens::refreshUpgradeScreen() {
    // The preview flag is cleared first, so the button refresh runs with the flag already false.
    // The pointer is held only for this call.
    if (UIController_Upgrade* upgrade = UIController_Upgrade::Instance) {
        upgrade->isPreviewingOtherBase = false;
        upgrade->refreshCashAdUpgradeButtons();
    }
}

void LiveLaunchScreens::refreshBaseUpgradeRequired(int size) {
    if (UIController_BaseUpgradeRequired::Instance) UIController_BaseUpgradeRequired::Instance->refresh(size);
}

void LiveLaunchScreens::openRockets() {
    if (UIController_Rockets::Instance) UIController_Rockets::Instance->open();
}

void LiveLaunchScreens::showSpecialFuelInGame(bool show) {
    if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->displayInGameUIObjects(show);
}

void LiveLaunchScreens::hideButtonsDuringLaunch() {
    // Each button is switched off through its own controller, so the time travel button is still
    // hidden in a scene that has no special fuel controller.
    if (UIController_SpecialFuel::Instance) setActive(UIController_SpecialFuel::Instance->specialFuelButton, false);
    if (UIController_TimeTravel::Instance) setActive(UIController_TimeTravel::Instance->timeTravelButton, false);
}

void LiveLaunchScreens::hideTreatButtons() {
    if (HardCurrencyController::Instance) HardCurrencyController::Instance->hideButtons();
}

void LiveLaunchScreens::showOfflineEarning(bool show) {
    if (OfflineController::Instance) setActive(OfflineController::Instance->offlineEarningUI, show);
}

void LiveLaunchScreens::collectOfflineEarning(double multiplier) {
    if (OfflineController::Instance) OfflineController::Instance->collectOfflineEarning(multiplier);
}

// Acts on the cameras the caller hands in rather than on a class-wide Instance. Null is accepted
// and ignored.
void LiveLaunchScreens::setInUpgradeScreen(SwitchBaseCameraTargets* cameras, bool inUpgradeScreen) {
    if (cameras) cameras->isInUpgradeScreen = inUpgradeScreen;
}

void LiveLaunchScreens::closeSpecialFuelAndTimeTravel() {
    if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->closeSpecialFuelUI();
    if (UIController_TimeTravel::Instance) UIController_TimeTravel::Instance->closeTimeTravelUI();
}

void LiveLaunchScreens::startTravelBar() {
    if (UIController_Travel::Instance) UIController_Travel::Instance->launch();
}

// False covers two cases: there is no rocket controller, or its launch() returned false. The
// pointer test comes first, so launch() runs at most once per call and never through null.
bool LiveLaunchScreens::launchRocket() { return RocketController::Instance && RocketController::Instance->launch(); }

bool LiveLaunchScreens::isFailedLaunch() {
    return RocketController::Instance && RocketController::Instance->isFailedLaunch();
}

void LiveLaunchScreens::hideLaunchFinishedItems() {
    if (RocketController::Instance) RocketController::Instance->hideLaunchFinishedItems();
}

void LiveLaunchScreens::backToGround() {
    if (RocketController::Instance) RocketController::Instance->backToGround();
}

void LiveLaunchScreens::hideEmotes() {
    if (RocketController::Instance) RocketController::Instance->hideEmotes();
}

void LiveLaunchScreens::showRandomSadPopUp() {
    if (RocketController::Instance) RocketController::Instance->showRandomSadPopUp();
}

void LiveLaunchScreens::showRocketLaunchControls(bool show) {
    // Button and gauge are switched by the same flag, so they show and hide together. Either one
    // may be null without affecting the other.
    if (RocketController* rocket = RocketController::Instance) {
        setActive(rocket->launchButton, show);
        setActive(rocket->launchGauge, show);
    }
}

void LiveLaunchScreens::fullRefuel() {
    if (SiloController::Instance) SiloController::Instance->fullRefuel();
}

void LiveLaunchScreens::boostRocket() {
    if (RocketController::Instance) RocketController::Instance->boosted();
}

// An empty result means there is no game controller, which keeps it distinct from a real distance
// of 0.
std::optional<Decimal> LiveLaunchScreens::flownDistance() {
    if (!GameController::Instance) return std::nullopt;
    return GameController::Instance->currentDistance;
}

std::optional<Decimal> LiveLaunchScreens::levelUpRequirement(int level) {
    if (!GameController::Instance) return std::nullopt;
    return GameController::Instance->getLevelUpRequirement(level);
}

// Without a game controller this returns true, unlike the other bool calls here, so a caller that
// waits for the claim to succeed is not held up. With one, the claim is made and its own result is
// returned, so false comes only from the controller.
bool LiveLaunchScreens::claimLaunchCash() {
    return !GameController::Instance || GameController::Instance->claimLaunchCash();
}

std::optional<Decimal> LiveLaunchScreens::newDistanceRecord() {
    GameController* game = GameController::Instance;
    // Empty means either no game controller or no new record. For example, at a current distance
    // of 1200 that is no record this returns nothing, while flownDistance() still returns 1200.
    // When it is a record, the value returned is the current distance.
    if (!game || !game->isNewDistanceRecord()) return std::nullopt;
    return game->currentDistance;
}

bool LiveLaunchScreens::goSpace() { return GameController::Instance && GameController::Instance->goSpace(); }
