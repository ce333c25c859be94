/*
 * Polls isBoosted each frame and enables the listed components the first time it is true. After
 * that processed stops the polling, so the end of the boost does not switch them off here.
 */
#include "economy/BoostEnable.hpp"

#include "launch/RocketController.hpp"

void BoostEnable::start() {
    processed = false;
    rocketController = RocketController::Instance;
}

void BoostEnable::update(float) {
    if (processed || !rocketController || !rocketController->isBoosted) return;
    for (Component* component : objectsToEnableWhileBoosted) {
        if (component) component->setEnabled(true);
    }
    processed = true;
}
