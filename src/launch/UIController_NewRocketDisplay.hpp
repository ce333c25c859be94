#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class FloatingTextManager;
class Label;

// The presentation of the new rocket after a level-up: its name, its intro
// smoke, a vibration and a few floating texts that rise from it one after another.
class UIController_NewRocketDisplay : public Component, public Published<UIController_NewRocketDisplay> {
public:
    Label* rocketName = nullptr;
    FloatingTextManager* textManager = nullptr;
    bool startCountDown = false;
    // In parallel: when each text shows (seconds), how far above the rocket,
    // what it says and its style.
    std::vector<float> delays;
    std::vector<float> yOffset;
    std::vector<std::string> text;
    std::vector<std::string> key;
    GameObject* currentRocket = nullptr;  // the model on display

    int vibrationMilliseconds = 400;
    int vibrationAmplitude = 255;

    void awake() override { publish(); }
    void start() override;
    void update(float dt) override;

    // Presents the rocket of the saved level.
    void refresh();
};
