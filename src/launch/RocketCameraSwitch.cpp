/*
 * On start, switches on one of the first two entries and off the other, skipping null entries.
 */
#include "launch/RocketCameraSwitch.hpp"

#include "platform/engine/GameObject.hpp"
#include "state/DataController.hpp"

void RocketCameraSwitch::start() {
    const bool second = DataController::baseID == 2 && DataController::level < 20;
    for (size_t i = 0; i < cameras.size() && i < 2; ++i) {
        if (cameras[i]) cameras[i]->setActive(second ? i == 1 : i == 0);
    }
}
