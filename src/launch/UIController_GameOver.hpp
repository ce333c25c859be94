#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The out-of-fuel outcome screen.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_GameOver : public Component, public Published<UIController_GameOver> {
public:
    void awake() override { publish(); }

    void updateLabels() {}
    void watchAdContinue() {}
};
