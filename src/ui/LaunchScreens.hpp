#pragma once

#include <optional>

#include "platform/values/Decimal.hpp"

class SwitchBaseCameraTargets;

// What the launch scene's UI hub (UIController) asks of the screens and
// controllers above ui/ (the rocket, the silo, the game controller, the
// outcome, upgrade, rocket and time-based screens, the travel bar), so that it
// need not include them. Each call goes to its owner's class-wide Instance at
// the time of the call and does nothing while there is none. The session puts
// the game's own (LiveLaunchScreens) in the run's services; a test may put its own.
class LaunchScreens {
public:
    virtual ~LaunchScreens() = default;

    // ---- Screens
    virtual void closeScreens() = 0;  // the rockets and boosted-result screens
    virtual void refreshNewRocketDisplay() = 0;
    virtual void refreshLevelUp() = 0;
    virtual void refreshGameOver() = 0;
    virtual void openBoostedResult(bool isLevelUp) = 0;
    virtual void refreshUpgradeScreen() = 0;  // no base preview, the cash or video buttons
    virtual void refreshBaseUpgradeRequired(int size) = 0;
    virtual void openRockets() = 0;
    virtual void showSpecialFuelInGame(bool show) = 0;
    virtual void hideButtonsDuringLaunch() = 0;  // the special fuel and time travel buttons
    virtual void hideTreatButtons() = 0;
    virtual void showOfflineEarning(bool show) = 0;
    virtual void collectOfflineEarning(double multiplier) = 0;
    virtual void setInUpgradeScreen(SwitchBaseCameraTargets* cameras, bool inUpgradeScreen) = 0;
    virtual void closeSpecialFuelAndTimeTravel() = 0;

    // ---- The rocket and the silo
    virtual void startTravelBar() = 0;
    virtual bool launchRocket() = 0;  // true for a good launch
    virtual bool isFailedLaunch() = 0;
    virtual void hideLaunchFinishedItems() = 0;
    virtual void backToGround() = 0;
    virtual void hideEmotes() = 0;
    virtual void showRandomSadPopUp() = 0;
    virtual void showRocketLaunchControls(bool show) = 0;  // the rocket's launch button and gauge
    virtual void fullRefuel() = 0;
    virtual void boostRocket() = 0;  // the special fuel's double tap

    // ---- This launch's game controller
    virtual std::optional<Decimal> flownDistance() = 0;  // none without a game controller
    // The distance a level requires; none without a game controller; throws what the controller throws.
    virtual std::optional<Decimal> levelUpRequirement(int level) = 0;
    virtual bool claimLaunchCash() = 0;                       // true without a game controller
    virtual std::optional<Decimal> newDistanceRecord() = 0;  // this launch's distance when it is a record
    virtual bool goSpace() = 0;                               // false without a game controller

    // The one in the running engine's services; throws MissingService when none was put in.
    static LaunchScreens& current();
};
