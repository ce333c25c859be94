#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The flight's progress toward the destinations and travel between colonies.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_Travel : public Component, public Published<UIController_Travel> {
public:
    void awake() override { publish(); }

    void launch() {}
};
