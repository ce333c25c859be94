#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The boosted-distance outcome screen.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_BoostResult : public Component, public Published<UIController_BoostResult> {
public:
    void awake() override { publish(); }

    void open(bool) {}
    void close() {}
};
