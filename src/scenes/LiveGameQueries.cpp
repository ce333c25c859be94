/*
 * Answers each question by reading the owner's Instance at the moment of the call and keeps
 * nothing between calls. The pointer is tested before it is followed, so a caller cannot tell a
 * missing owner from a real "no" or a real level 0.
 */
#include "scenes/LiveGameQueries.hpp"

#include "launch/RocketController.hpp"
#include "services/ALMAXController.hpp"
#include "space/SpaceSceneController.hpp"
#include "ui/UIController_Tutorial.hpp"

bool LiveGameQueries::isTutorialScreenOn() const {
    return UIController_Tutorial::Instance != nullptr && UIController_Tutorial::Instance->isTutorialScreenOn();
}

bool LiveGameQueries::shouldHideUpgrade() const {
    return UIController_Tutorial::Instance != nullptr && UIController_Tutorial::Instance->shouldHideUpgrade();
}

bool LiveGameQueries::isRewardAdReady() const {
    return ALMAXController::Instance != nullptr && ALMAXController::Instance->isRewardAdReady;
}

bool LiveGameQueries::rocketHasLaunched() const {
    return RocketController::Instance != nullptr && RocketController::Instance->hasLaunched;
}

int LiveGameQueries::colonySystemLevel() const {
    return SpaceSceneController::Instance ? SpaceSceneController::Instance->getColonySystemLevel() : 0;
}
