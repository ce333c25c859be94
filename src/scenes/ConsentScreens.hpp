#pragma once

class GameObject;
class GDPRController;
class GDPR_Warning;

// The consent flow's screens (texts and layout from assets/consent.json).
//
// buildConsentScreens fills the loading scene's consent screen object (its
// GDPR_UI) with the four screens, the analytics and advertising switches and
// the partner list, and wires them to the GDPRController on that object (added
// when there is none). Names for clicks: "GDPR_1_Yes", "GDPR_1_No" ...
// "GDPR_4_No", "analyticsSwitch", "advertisingSwitch", "partnersButton",
// "partnerListClose"; the screens are "GDPR_UI_1" to "GDPR_UI_4", the faces
// "analyticsOn", "analyticsOff", "advertisingOn", "advertisingOff", the list
// "partnerList".
GDPRController& buildConsentScreens(GameObject& gdprUI);

// The game scene's reminder while no consent is recorded: a panel
// ("consentWarningPanel") with a button ("warningPanelButton") that reruns the
// flow through the loading scene, under `canvas`, with its GDPR_Warning.
GDPR_Warning& buildConsentWarning(GameObject& canvas);
