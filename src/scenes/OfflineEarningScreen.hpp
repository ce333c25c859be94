#pragma once

#include <functional>

class GameObject;
class OfflineController;

// The offline-earning screen and its controller, for any scene: the launch base
// and every colony greet a returning player the same way. The screen is built
// inactive under `canvas` as "offlineEarningUI", with the labels
// "awayTimeLabel", "offlineEarningLabel" and "fuelEarningLabel" and the buttons
// "collectOnClick" and "offlineEarningWatchAdOnClick" (which calls
// `watchVideo`). The controller goes on `controllers`; the caller fills in its
// SceneLinks and sets isEarthStage from the scene's Stage. Texts, layout and
// timing come from assets/offline.json.
OfflineController& buildOfflineEarningScreen(GameObject& canvas, GameObject& controllers,
                                             std::function<void()> watchVideo);
