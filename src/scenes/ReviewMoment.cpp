/*
 * Adds the review controller and links it to the stage and rocket through callbacks, which look up
 * the current instances whenever they are called.
 */
#include "scenes/ReviewMoment.hpp"

#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "services/AppStoreReviewController.hpp"
#include "space/Stage.hpp"

void addReviewMoment(GameObject& controllers) {
    auto& review = controllers.addComponent<AppStoreReviewController>();
    // Gives -1 when no stage exists.
    review.links.stageType = [] { return Stage::Instance ? static_cast<int>(Stage::Instance->type) : -1; };
    review.links.rocketLaunched = [] { return RocketController::Instance && RocketController::Instance->hasLaunched; };
}
