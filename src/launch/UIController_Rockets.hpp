#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The rocket overview.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_Rockets : public Component, public Published<UIController_Rockets> {
public:
    void awake() override { publish(); }

    void open() {}
    void close() {}
};
