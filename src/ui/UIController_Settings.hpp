#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The settings screen.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_Settings : public Component, public Published<UIController_Settings> {
public:
    void awake() override { publish(); }

    void refresh() {}
};
