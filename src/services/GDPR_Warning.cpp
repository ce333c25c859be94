/*
 * Reads the saved consent once, when the component starts, so an answer recorded later changes the
 * panel only when a new component starts.
 */
#include "services/GDPR_Warning.hpp"

#include <string>

#include "platform/engine/GameObject.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"

void GDPR_Warning::start() {
    const bool noConsent = DataController::GDPR_Consent_Done_At.get().empty() && !DataController::GDPR_Ignored;
    if (warningPanel) warningPanel->setActive(noConsent);
}

void GDPR_Warning::warningPanelButtonOnClick() { LoadingSceneController::LoadScene("Loading"); }
