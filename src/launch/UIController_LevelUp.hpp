#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The level-up outcome screen.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_LevelUp : public Component, public Published<UIController_LevelUp> {
public:
    void awake() override { publish(); }

    void updateLabels() {}
    void watchAdContinue() {}
};
