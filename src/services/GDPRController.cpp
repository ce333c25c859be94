/*
 * Leads the player through up to four consent screens and records the outcome. Button handlers
 * either show another screen or end in consentReceived or noFinalConsent, which save the decision,
 * tell the ad network and the analytics service, and then let the loading scene go on. The two
 * switches start as on and matter when the third screen is confirmed.
 */
#include "services/GDPRController.hpp"

#include <exception>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/AdMediation.hpp"
#include "platform/sdk/AnalyticsConsent.hpp"
#include "platform/sdk/Device.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"

namespace {

// Accepts null, so an object left unset in the scene is skipped.
void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

// A failure here is logged and swallowed, so the steps after it, including the one that lets
// loading continue, still run.
void tellAdNetwork(bool hasUserConsent) {
    try {
        AdMediation::current().setHasUserConsent(hasUserConsent);
    } catch (const std::exception& e) {
        Log::write(std::string("GDPRController log : setHasUserConsent : ") + e.what());
    }
}

}  // namespace

void GDPRController::awake() {
    publish();
    setActive(partnerList, false);
    analytics = true;
    advertising = true;
    // No index equals -1, so this hides all the screens until initialise_GDPR_Flow shows the
    // first.
    showUI(-1);
    refreshSwitches();
}

void GDPRController::update(float) { refreshSwitches(); }

void GDPRController::refreshSwitches() {
    setActive(analyticsOn, analytics);
    setActive(analyticsOff, !analytics);
    setActive(advertisingOn, advertising);
    setActive(advertisingOff, !advertising);
}

// Shows at most one screen, counting from 0; an index outside the list hides them all.
void GDPRController::showUI(int index) {
    for (int i = 0; i < static_cast<int>(UIs.size()); ++i) setActive(UIs[static_cast<size_t>(i)], i == index);
}

// Counts from 1, unlike showUI: after showUI(2) it returns 3, and 0 means that no screen is
// active.
int GDPRController::shownScreen() const {
    for (size_t i = 0; i < UIs.size(); ++i) {
        if (UIs[i] && UIs[i]->activeSelf()) return static_cast<int>(i) + 1;
    }
    return 0;
}

void GDPRController::initialise_GDPR_Flow() { showUI(0); }

void GDPRController::UI_1_Yes() { consentReceived(); }
void GDPRController::UI_1_No() { showUI(1); }
void GDPRController::UI_2_Yes() { consentReceived(); }
void GDPRController::UI_2_No() { showUI(2); }

// Full consent needs both switches on. With either one off, the fourth screen asks again: its yes
// returns to the switches and its no records a refusal.
void GDPRController::UI_3_Yes() {
    if (analytics && advertising) consentReceived();
    else showUI(3);
}

void GDPRController::UI_3_No() { showUI(1); }
void GDPRController::UI_4_Yes() { showUI(2); }
void GDPRController::UI_4_No() { noFinalConsent(); }

void GDPRController::analyticsSupportOnClick() {
    analytics = !analytics;
    refreshSwitches();
}

void GDPRController::advertisingOnClick() {
    advertising = !advertising;
    refreshSwitches();
}

void GDPRController::showPartnersList() { setActive(partnerList, true); }
void GDPRController::hidePartnersList() { setActive(partnerList, false); }

// Loading is released last, after the decision has been stored and passed on.
void GDPRController::consentReceived() {
    DataController::GDPR_Consent_Done_At = Device::current().now().toString();
    DataController::GDPR_Ignored = false;
    Log::write("GDPR consent rececived = " + DataController::GDPR_Consent_Done_At.get());
    tellAdNetwork(true);
    AnalyticsConsent::current().analyticsConsentGiven();
    finishLoadingStep();
}

// Takes the same steps as consentReceived with the refusing values, so a refusal also lets loading
// continue.
void GDPRController::noFinalConsent() {
    DataController::GDPR_Consent_Done_At = std::string();
    DataController::GDPR_Ignored = false;
    tellAdNetwork(false);
    AnalyticsConsent::current().analyticsConsentRefused();
    finishLoadingStep();
}

// Only sets a status on the loading scene; without that scene the decision is still stored.
void GDPRController::finishLoadingStep() {
    if (LoadingSceneController::Instance == nullptr) {
        Log::write("GDPRController log : no loading scene to go on with");
        return;
    }
    LoadingSceneController::Instance->currentStatus = LSCStatus::finishedGDPR;
}
