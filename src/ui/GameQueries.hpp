#pragma once

#include <functional>

// What the small UI behaviours ask of the rest of the game, in one place.
//
// Each question is answered by its hook when one is installed (tests install
// their own). Without one, the tutorial, the ad controller and the rocket are
// asked through their class-wide Instance (false when there is none), and the
// colony's system level is 0 until the colony controller installs its hook. A
// hook is best written against the owner's Instance, e.g.
//   GameQueries::colonySystemLevelHook = [] {
//       return SpaceSceneController::Instance ? SpaceSceneController::Instance->getColonySystemLevel() : 0; };
// so that it stays safe when the owner's scene goes.
class GameQueries {
public:
    static bool isTutorialScreenOn();  // a tutorial panel shows
    static bool shouldHideUpgrade();   // the tutorial wants the upgrades hidden
    static bool isRewardAdReady();     // a rewarded video has loaded
    static bool rocketHasLaunched();   // the rocket of this launch scene has launched
    static int colonySystemLevel();    // the system level of the current colony

    static inline std::function<bool()> tutorialScreenOnHook;
    static inline std::function<bool()> shouldHideUpgradeHook;
    static inline std::function<bool()> rewardAdReadyHook;
    static inline std::function<bool()> rocketHasLaunchedHook;
    static inline std::function<int()> colonySystemLevelHook;

    static void resetHooks();
};
