#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The debug console's log.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_ConsoleLog : public Component, public Published<UIController_ConsoleLog> {
public:
    void awake() override { publish(); }

    void log(const std::string&) {}
};
