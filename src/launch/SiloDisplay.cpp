/*
 * Passes the silo's fill fraction to its model every frame; a capacity of 0 shows empty.
 */
#include "launch/SiloDisplay.hpp"

#include "platform/engine/VisualSilo.hpp"
#include "state/DataController.hpp"

void SiloDisplay::update(float) {
    if (!silo) return;
    const float capacity = DataController::getMaxSiloSize();
    silo->fill = capacity > 0 ? DataController::currentSilo / capacity : 0.0f;
}
