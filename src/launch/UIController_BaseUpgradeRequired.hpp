#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The screen that asks for a bigger launch base.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_BaseUpgradeRequired : public Component, public Published<UIController_BaseUpgradeRequired> {
public:
    void awake() override { publish(); }

    void refresh(int) {}
};
