#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The special-fuel reserve and its screen.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_SpecialFuel : public Component, public Published<UIController_SpecialFuel> {
public:
    void awake() override { publish(); }

    GameObject* specialFuelButton = nullptr;
    GameObject* specialFuelUI = nullptr;
    void displayInGameUIObjects(bool) {}
    void closeSpecialFuelUI() {}
    void specialFuelRV_Continue() {}
};
