#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class Label;

// The screen that shows how far the special fuel pushed the flight, before the
// level-up or out-of-fuel screen.
class UIController_BoostResult : public Component, public Published<UIController_BoostResult> {
public:
    GameObject* boostResultUI = nullptr;
    GameObject* rocketsParent = nullptr;  // children: rocket models named "Rocket_Level_" + level
    Label* boostedDistanceLabel = nullptr;
    bool isLevelUp = false;               // which outcome screen follows
    float confettiDuration = 30;          // seconds

    void awake() override { publish(); }

    void open(bool _isLevelUp);
    // Hides the screen and stops the screen effects.
    void close();
    // On to the level-up or out-of-fuel screen.
    void nextButtonOnClick();
};
