#include "ui/UIController_Settings.hpp"

#include <string>

#include "platform/engine/GameObject.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"

namespace {
void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}
constexpr int consentRequired = 1;  // GDPR_Required_Status Yes
}  // namespace

void UIController_Settings::start() {
    setActive(GDPRButton, DataController::GDPR_Required_Type == consentRequired || UIController::force_GDPR_test);
}

void UIController_Settings::refresh() {
    const bool sound = DataController::soundOn;
    const bool vibration = DataController::vibrateOn;
    setActive(onButton, sound);
    setActive(offButton, !sound);
    setActive(vOnButton, vibration);
    setActive(vOffButton, !vibration);
    if (SoundController::Instance) SoundController::Instance->toggleSound(sound);
}

void UIController_Settings::soundButtonOnClick() {
    DataController::soundOn = !DataController::soundOn;
    refresh();
}

void UIController_Settings::vibrateButtonOnClick() {
    DataController::vibrateOn = !DataController::vibrateOn;
    refresh();
}

void UIController_Settings::changeGDPROnClick() {
    DataController::GDPR_Consent_Done_At = std::string();
    DataController::GDPR_Ignored = false;
    LoadingSceneController::LoadScene("Loading");
}
