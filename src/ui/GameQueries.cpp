#include "ui/GameQueries.hpp"

#include "launch/RocketController.hpp"
#include "services/ALMAXController.hpp"
#include "ui/UIController_Tutorial.hpp"

bool GameQueries::isTutorialScreenOn() {
    if (tutorialScreenOnHook) return tutorialScreenOnHook();
    return UIController_Tutorial::Instance != nullptr && UIController_Tutorial::Instance->isTutorialScreenOn();
}

bool GameQueries::shouldHideUpgrade() {
    if (shouldHideUpgradeHook) return shouldHideUpgradeHook();
    return UIController_Tutorial::Instance != nullptr && UIController_Tutorial::Instance->shouldHideUpgrade();
}

bool GameQueries::isRewardAdReady() {
    if (rewardAdReadyHook) return rewardAdReadyHook();
    return ALMAXController::Instance != nullptr && ALMAXController::Instance->isRewardAdReady;
}

bool GameQueries::rocketHasLaunched() {
    if (rocketHasLaunchedHook) return rocketHasLaunchedHook();
    return RocketController::Instance != nullptr && RocketController::Instance->hasLaunched;
}

int GameQueries::colonySystemLevel() { return colonySystemLevelHook ? colonySystemLevelHook() : 0; }

void GameQueries::resetHooks() {
    tutorialScreenOnHook = nullptr;
    shouldHideUpgradeHook = nullptr;
    rewardAdReadyHook = nullptr;
    rocketHasLaunchedHook = nullptr;
    colonySystemLevelHook = nullptr;
}
