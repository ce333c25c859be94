#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

#include <string>

class Label;

// The settings screen: sound on or off, vibration on or off, the interface size,
// the list of keys, and a button that asks the consent questions again.
class UIController_Settings : public Component, public Published<UIController_Settings> {
public:
    GameObject* onButton = nullptr;  // the faces of the sound switch
    GameObject* offButton = nullptr;
    GameObject* vOnButton = nullptr;  // the faces of the vibration switch
    GameObject* vOffButton = nullptr;
    GameObject* GDPRButton = nullptr;
    Label* uiScaleLabel = nullptr;     // "SIZE 100%"
    std::string uiScaleCaption = "SIZE";
    GameObject* keysUI = nullptr;      // the list of keys, over the settings

    void awake() override { publish(); }
    void start() override;  // the consent button shows where consent is asked for

    // Shows the switch faces for the saved settings and applies the sound setting.
    void refresh();
    void soundButtonOnClick();
    void vibrateButtonOnClick();
    // The interface size, a step smaller or larger (kept with the window's placement).
    void uiScaleDownOnClick();
    void uiScaleUpOnClick();
    void showKeysOnClick();
    void hideKeysOnClick();
    // Forgets the consent answer and goes through the loading scene, which asks again.
    void changeGDPROnClick();
};
