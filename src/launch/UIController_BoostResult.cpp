/*
 * Shows how far the boost carried the rocket, then hands over to the outcome screen. open() keeps
 * the outcome in isLevelUp while it fills the screen and starts the confetti, and
 * nextButtonOnClick() reads that flag to choose what follows. Scene objects that are not set are
 * skipped one by one, so the rest of the screen still opens.
 */
#include "launch/UIController_BoostResult.hpp"

#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/FXController.hpp"
#include "ui/UIController.hpp"

void UIController_BoostResult::open(bool _isLevelUp) {
    isLevelUp = _isLevelUp;

    if (boostedDistanceLabel) {
        // The boost is measured in metres; the label speaks of kilometres.
        const Decimal metres = RocketController::Instance ? RocketController::Instance->boostedDistance : Decimal(0);
        boostedDistanceLabel->text = "+" + OtherUtilities::addCommaToValue(metres / Decimal(1000)) + " KM";
    }

    if (rocketsParent) {
        const int level = DataController::level;
        const std::string model = "Rocket_Level_" + TextFormat::toString(level);
        for (GameObject* child : rocketsParent->children()) {
            // Above level 30 the level-30 model is switched on as well, so level 34 shows
            // "Rocket_Level_30". Children that do not match keep their current state.
            if (child->name() == model || (level > 30 && child->name() == "Rocket_Level_30")) child->setActive(true);
        }
    }

    if (FXController::Instance) FXController::Instance->showFX(FXController::FXObjectType::confetti_01, confettiDuration);
    if (boostResultUI) boostResultUI->setActive(true);
}

void UIController_BoostResult::close() {
    if (boostResultUI) boostResultUI->setActive(false);
    if (FXController::Instance) FXController::Instance->stopFXs();
}

void UIController_BoostResult::nextButtonOnClick() {
    if (boostResultUI) boostResultUI->setActive(false);
    UIController* ui = UIController::Instance;
    if (!ui) return;
    if (isLevelUp) {
        ui->showEndGameUI();
    } else {
        ui->showGameOverUI();
    }
}
