/*
 * Declares the forwarding implementation of LaunchScreens, with the screen and button calls first
 * and the launch itself and its results after them. The class has no fields, so one object serves
 * as well as another and no call prepares the way for a later one.
 */
#pragma once

#include "ui/LaunchScreens.hpp"

// The game's own: each call goes to its owner's class-wide Instance and does
// nothing while there is none (see LaunchScreens).
class LiveLaunchScreens : public LaunchScreens {
public:
    void closeScreens() override;
    void refreshNewRocketDisplay() override;
    void refreshLevelUp() override;
    void refreshGameOver() override;
    void openBoostedResult(bool isLevelUp) override;
    void refreshUpgradeScreen() override;
    void refreshBaseUpgradeRequired(int size) override;
    void openRockets() override;
    void showSpecialFuelInGame(bool show) override;
    void hideButtonsDuringLaunch() override;
    void hideTreatButtons() override;
    void showOfflineEarning(bool show) override;
    void collectOfflineEarning(double multiplier) override;
    // Works on the given cameras, not on an Instance, and ignores null.
    void setInUpgradeScreen(SwitchBaseCameraTargets* cameras, bool inUpgradeScreen) override;
    void closeSpecialFuelAndTimeTravel() override;

    void startTravelBar() override;
    bool launchRocket() override;
    bool isFailedLaunch() override;
    void hideLaunchFinishedItems() override;
    void backToGround() override;
    void hideEmotes() override;
    void showRandomSadPopUp() override;
    void showRocketLaunchControls(bool show) override;
    void fullRefuel() override;
    void boostRocket() override;

    std::optional<Decimal> flownDistance() override;
    std::optional<Decimal> levelUpRequirement(int level) override;
    // Returns true while there is no game controller, the one bool here that does not fall back to
    // false.
    bool claimLaunchCash() override;
    // Also empty when the current distance is not a record.
    std::optional<Decimal> newDistanceRecord() override;
    bool goSpace() override;
};
