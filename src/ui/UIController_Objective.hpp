#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class Label;

// The player's next goal as a one-line label, worked out when the launch scene
// starts. With every goal reached the label's parent hides.
class UIController_Objective : public Component, public Published<UIController_Objective> {
public:
    Label* label = nullptr;

    void awake() override { publish(); }
    void start() override;

    // The goal for the saved progress; empty when nothing is left to reach.
    static std::string currentObjective();
};
