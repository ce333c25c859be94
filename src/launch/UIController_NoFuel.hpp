#pragma once

#include "platform/engine/Component.hpp"

class Bar;
class Label;
class SiloController;

// The refill screen: while it shows, the fuel a launch needs, the silo's reserve
// and how long the silo takes to fill the tank and itself.
class UIController_NoFuel : public Component {
public:
    GameObject* noFuelUI = nullptr;  // the screen it watches
    SiloController* siloController = nullptr;
    Label* launchFuelRequiredLabel = nullptr;
    Label* fuelReserveValue = nullptr;
    Label* rocketRefillTimeLabel = nullptr;  // minutes
    Label* tankRefillTimeLabel = nullptr;    // hours
    Label* RVSavedTimeLabel = nullptr;
    Label* RVSavedTimeLabel_Short = nullptr;
    Bar* refillBar = nullptr;

    void update(float dt) override;

    // The labels and the bar for the saved fuel now.
    void refresh();
};
