#pragma once

#include "platform/engine/Component.hpp"

// The flight screen's tap detector: a double tap spends the special fuel.
// Only what the launch scene calls so far; the double tap grows here.
class UIController_DoubleTap : public Component {
public:
    int taps = 0;
    void tap() { ++taps; }
};
