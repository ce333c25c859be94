#pragma once

class GameObject;
class UIController_AdFailure;

// The launch scene's dialog for a rewarded video that could not play (texts
// from assets/ads.json, "failureDialog"): the object "adFailureUI" under
// `canvas`, closed, with its label "errorDetails" and its button
// "adFailureCloseButton", which loads the launch scene anew.
UIController_AdFailure& buildAdFailureDialog(GameObject& canvas);
