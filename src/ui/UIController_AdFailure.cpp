/*
 * Reports a video that could not play: show clears the other screens, writes the error text and
 * opens the dialog, and close loads the Earth scene instead of restoring what was hidden.
 */
#include "ui/UIController_AdFailure.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "startup/LoadingSceneController.hpp"
#include "ui/LaunchScreens.hpp"
#include "ui/UIController.hpp"

void UIController_AdFailure::awake() {
    publish();
    if (adFailureUI) adFailureUI->setActive(false);
}

std::string UIController_AdFailure::details(int errorCode, const std::string& systemMessage) {
    return "Error Code : " + std::to_string(errorCode) + "\nMessage : " + systemMessage;
}

void UIController_AdFailure::show(int errorCode, const std::string& systemMessage) {
    // hideAllUIs switches this dialog off too, so it must run before the activation below.
    if (UIController::Instance) UIController::Instance->hideAllUIs();
    LaunchScreens::current().closeSpecialFuelAndTimeTravel();
    if (errorDetails) errorDetails->text = details(errorCode, systemMessage);
    if (adFailureUI) adFailureUI->setActive(true);
}

void UIController_AdFailure::close() { LoadingSceneController::LoadScene("Earth"); }
