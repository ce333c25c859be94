#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

// The data-driven tutorial's panels.
// Only what the launch scene calls so far; the screen itself grows here.
class UIController_Tutorial : public Component, public Published<UIController_Tutorial> {
public:
    void awake() override { publish(); }

    bool isTutorialScreenOn() const { return false; }
    bool isInitialTutorialFinished() const { return true; }
    void hideAll() {}
    void showTutorialPanel(int) {}
    bool shouldHideUpgrade() const { return false; }
};
