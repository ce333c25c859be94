/*
 * The switches and size buttons change the stored value first and then call refresh(), which reads
 * it back and redraws the faces and the size label. The screen therefore shows what is stored and
 * keeps no copy of its own. The consent button instead resets the saved answer and leaves for the
 * loading scene.
 */
#include "ui/UIController_Settings.hpp"

#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/store/Stores.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiScale.hpp"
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
    // The test flag shows the button even where consent is not required.
    setActive(GDPRButton, DataController::GDPR_Required_Type == consentRequired || UIController::force_GDPR_test);
}

void UIController_Settings::refresh() {
    const bool sound = DataController::soundOn;
    const bool vibration = DataController::vibrateOn;
    setActive(onButton, sound);
    setActive(offButton, !sound);
    setActive(vOnButton, vibration);
    setActive(vOffButton, !vibration);
    // This runs on each refresh, so a vibration or size change passes the current sound setting on
    // again.
    if (SoundController::Instance) SoundController::Instance->toggleSound(sound);
    if (uiScaleLabel) uiScaleLabel->text = uiScaleCaption + " " + UiScale::text(UiScale::load(Stores::plain()));
}

void UIController_Settings::uiScaleDownOnClick() {
    // The step starts from the stored size, so repeated clicks add up.
    UiScale::save(Stores::plain(), UiScale::stepped(UiScale::load(Stores::plain()), -1));
    refresh();
}

void UIController_Settings::uiScaleUpOnClick() {
    UiScale::save(Stores::plain(), UiScale::stepped(UiScale::load(Stores::plain()), 1));
    refresh();
}

void UIController_Settings::showKeysOnClick() { setActive(keysUI, true); }

void UIController_Settings::hideKeysOnClick() { setActive(keysUI, false); }

void UIController_Settings::soundButtonOnClick() {
    DataController::soundOn = !DataController::soundOn;
    refresh();
}

void UIController_Settings::vibrateButtonOnClick() {
    DataController::vibrateOn = !DataController::vibrateOn;
    refresh();
}

void UIController_Settings::changeGDPROnClick() {
    // Both values are reset before the scene change, so the loading scene starts without the old
    // answer.
    DataController::GDPR_Consent_Done_At = std::string();
    DataController::GDPR_Ignored = false;
    LoadingSceneController::LoadScene("Loading");
}
