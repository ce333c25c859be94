#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The dialog shown when a video cannot play.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_AdFailure : public Component, public Published<UIController_AdFailure> {
public:
    void awake() override { publish(); }

    void show(int, const std::string&) {}
};
