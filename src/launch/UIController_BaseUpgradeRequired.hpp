#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class Label;

// The notice that the rocket cannot level up further on the current launch
// base (levels 15 and 29).
class UIController_BaseUpgradeRequired : public Component, public Published<UIController_BaseUpgradeRequired> {
public:
    Label* description = nullptr;  // its text holds the placeholders "#level" and "#cash"

    void awake() override { publish(); }

    // Fills the placeholders; `size` (1 at level 15, 2 at level 29) names the base
    // needed and leaves the text as it is.
    void refresh(int size);
};
