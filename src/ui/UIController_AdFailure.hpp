#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class GameObject;
class Label;

// The dialog that explains why a rewarded video could not play: the network's
// error code and the game's message, and a button that loads the launch scene
// anew.
//
// Place it on the dialog object itself (adFailureUI): the object is built
// active so that the component publishes itself when the scene starts, and the
// component hides its dialog at once. UIController::hideAllUIs hides it too.
class UIController_AdFailure : public Component, public Published<UIController_AdFailure> {
public:
    Label* errorDetails = nullptr;
    GameObject* adFailureUI = nullptr;

    void awake() override;  // publishes itself and closes the dialog

    // Hides the other screens and opens the dialog with
    // "Error Code : <code>\nMessage : <message>".
    void show(int errorCode, const std::string& systemMessage);
    // The dialog's button: the launch scene loads anew.
    void close();

    static std::string details(int errorCode, const std::string& systemMessage);
};
