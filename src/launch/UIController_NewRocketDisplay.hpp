#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The presentation of a new rocket after a level-up.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_NewRocketDisplay : public Component, public Published<UIController_NewRocketDisplay> {
public:
    void awake() override { publish(); }

    void refresh() {}
};
