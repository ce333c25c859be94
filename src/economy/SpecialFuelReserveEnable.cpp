/*
 * Turns on a set of components from a timed check that runs at most once per updateInterval,
 * reading the shared fuel reserve and the tutorial's shake flag.
 */
#include "economy/SpecialFuelReserveEnable.hpp"

#include "economy/UIController_SpecialFuel.hpp"
#include "state/DataController.hpp"

void SpecialFuelReserveEnable::update(float dt) {
    updateDT += dt;
    if (!(updateDT > updateInterval)) return;
    updateDT = 0;
    const bool forced = UIController_SpecialFuel::Instance && UIController_SpecialFuel::Instance->forceIconShake;
    if (DataController::specialFuelReserve > 0 || forced) {
        for (Component* c : objectsToEnable) {
            if (c) c->setEnabled(true);
        }
    }
}
