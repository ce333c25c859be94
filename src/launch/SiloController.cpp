#include "launch/SiloController.hpp"

#include <cmath>
#include <limits>

#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "state/DataController.hpp"
#include "ui/UIController.hpp"

namespace {

// (int)float, saturating instead of undefined outside the 32-bit range; NaN gives 0.
int32_t truncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

UIController* SiloController::ui() const { return uiController ? uiController : UIController::Instance; }

void SiloController::update(float dt) {
    updateDT -= dt;
    if (updateDT <= 0) {
        // One refill step of this frame's length, once per interval.
        const float step = DataController::siloSpeed * dt;
        const float fuel = DataController::currentFuel;
        const float maxFuel = DataController::maxFuel;
        if (fuel < maxFuel) {
            float filled = fuel + step;
            if (filled > maxFuel) filled = maxFuel;
            DataController::currentFuel = filled;
        } else {
            // A silo above a capacity that has just shrunk (the tank boost ended)
            // is cut down to it here.
            const float capacity = DataController::getMaxSiloSize();
            float silo = DataController::currentSilo + step;
            if (silo > capacity) silo = capacity;
            DataController::currentSilo = silo;
        }
        updateDT = updateInterval;
    }

    const bool launched = rocketController && rocketController->hasLaunched;
    UIController* screens = ui();
    if (!launched && screens && screens->inGameUI && screens->inGameUI->activeInHierarchy()) {
        refuel();
        // However the tank got full (a refill step straight into it while the silo is dry,
        // a step taken while another screen showed), a full tank on the pad brings the
        // launch button back; refuel() alone only does so when it fills the tank itself.
        if (DataController::currentFuel >= DataController::maxFuel && showsNoLaunch(*screens)) {
            screens->updateFuelUIComponents();
        }
    }
}

bool SiloController::showsNoLaunch(const UIController& screens) {
    if (screens.notEnoughFuelButton && screens.notEnoughFuelButton->activeSelf()) return true;
    return screens.launchButton && !screens.launchButton->activeSelf();
}

void SiloController::refuel() {
    const float maxFuel = DataController::maxFuel;
    float fuel = DataController::currentFuel;
    float silo = DataController::currentSilo;
    // A damaged save may hold a negative tank or silo: neither holds fuel that
    // could be moved, so both count as empty rather than draining the other.
    if (fuel < 0) fuel = 0;
    if (silo < 0) silo = 0;

    const float need = maxFuel - fuel;
    if (silo >= need) {
        const bool wasBelow = fuel < maxFuel;
        DataController::currentFuel = maxFuel;
        DataController::currentSilo = silo - need;  // a tank above capacity gives its excess back
        if (wasBelow && ui()) ui()->updateFuelUIComponents();
    } else {
        DataController::currentFuel = fuel + silo;
        DataController::currentSilo = 0.0f;
    }
}

void SiloController::fullRefuel() {
    DataController::currentFuel = DataController::maxFuel.get();
    DataController::currentSilo = DataController::getMaxSiloSize();
}

int32_t SiloController::calculateSecondsToFullSilo() const {
    const float capacity = DataController::getMaxSiloSize() + DataController::maxFuel;
    const float held = DataController::currentSilo + DataController::currentFuel;
    return truncateToInt((capacity - held) / DataController::siloSpeed);
}

int32_t SiloController::calculateSecondsToFullRocket() const {
    return truncateToInt((DataController::maxFuel - DataController::currentSilo) / DataController::siloSpeed);
}
