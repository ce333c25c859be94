/*
 * Collects the rocket models under its object once at start and gives them all the same flame
 * strength every frame: 1 in flight with fuel, 0.35 while a failed launch rises, 0 otherwise.
 */
#include "launch/RocketFlame.hpp"

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/VisualRocket.hpp"
#include "state/DataController.hpp"

void RocketFlame::start() { models_ = gameObject().getComponentsInChildren<VisualRocket>(true); }

void RocketFlame::update(float) {
    const RocketController* rocket = RocketController::Instance;
    const GameController* game = GameController::Instance;
    float flame = 0.0f;
    // Without a GameController the stage counts as still running.
    if (rocket && rocket->currentStatus == RocketStatus::flying && !(game && game->stageEnded)) {
        flame = DataController::currentFuel > 0.0f ? 1.0f : 0.0f;
    } else if (rocket && rocket->currentStatus == RocketStatus::failed_GoingUp) {
        flame = 0.35f;  // a sputtering start
    }
    for (VisualRocket* model : models_) model->flame = flame;
}
