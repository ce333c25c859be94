#pragma once

#include <cstdint>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class RocketController;
class UIController;

// The fuel silo on the launch base. It refills over time, first the rocket's
// tank and then the silo itself, and tops the tank up from the silo whenever
// the rocket stands ready on the in-game screen.
class SiloController : public Component, public Published<SiloController> {
public:
    float updateDT = 0;         // countdown to the next refill step
    float updateInterval = 1;   // seconds between refill steps
    RocketController* rocketController = nullptr;
    UIController* uiController = nullptr;

    void awake() override { publish(); }
    void update(float dt) override;

    // Moves silo fuel into the tank: fills it when the silo holds enough, else
    // empties the silo into it.
    void refuel();
    // Tank and silo to capacity.
    void fullRefuel();
    // Seconds until tank and silo are both full at the silo rate.
    int32_t calculateSecondsToFullSilo() const;
    // Seconds until the silo holds a full tank's worth; negative once it does.
    int32_t calculateSecondsToFullRocket() const;

private:
    UIController* ui() const;
    // The pad shows the refill button or hides the launch button.
    static bool showsNoLaunch(const UIController& screens);
};
