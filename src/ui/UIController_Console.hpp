#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class GameObject;
class Label;

// The developer's console of the launch scene: buttons that change the saved
// game directly (cash, levels, fuel, boosts, unlocked destinations, a full
// reset) and the way to the log screen. It opens only while the console is
// enabled (UIController::consoleEnabled). An action that would overflow or
// damage a saved value refuses and says why in the console's log.
class UIController_Console : public Component, public Published<UIController_Console> {
public:
    // What the console reaches in the controllers above the screens; the scene
    // wires each one (one left empty does nothing).
    struct Links {
        std::function<void()> setupNewGame;                  // the game controller's new-game set-up
        std::function<void(int32_t)> setCurrentSpeed;        // the climbing speed of this launch
        std::function<void()> levelUpRocket;                 // the game controller's level steps
        std::function<void()> levelDownRocket;
        std::function<void()> levelChanged;                  // the displayed rocket, the level's requirement
        std::function<void()> recordSpecialFuelUsed;         // one fill of the special-fuel reserve counted
        std::function<void(int)> refuelBoost;                // hours more of each boost
        std::function<void(int)> incomeBoost;
        std::function<void(int)> fuelTankBoost;
        // A colony's income per second at a building level, with its saved system
        // level; stage types 1 (space station) to 5 (Alpha).
        std::function<double(int stageType, int buildingLevel)> colonyIncome;
        std::function<void(bool atMax, bool atMin)> lockGauge;  // the launch gauge's debug locks
    };
    Links links;

    Label* unlockSceneButtonLabel = nullptr;
    std::vector<GameObject*> goNTrustHides;
    std::vector<GameObject*> goNTrustShow;
    std::vector<GameObject*> turnOffGoHides;
    std::vector<GameObject*> turnOffTrustHides;

    void awake() override { publish(); }
    void start() override;

    void openConsole();
    void close();
    bool isOpen() const;
    // The console key: opens the console, or closes it (or its log screen)
    // when one shows. "" when done, else why nothing happened.
    static std::string consoleKey();

    void resetGameOnClick();
    void cashX10_OnClick();
    void addDailyIncomeOnClick();
    void add3HoursIncomeOnClick();
    void add1TrillionOnClick();
    void unlockAllOnClick();
    void refuelOnClick();
    void clearSiloOnClick();
    void clearSpecialFuelUsageOnClick();
    void clearTTUsageOnClick();
    void addSpecialFuelReserve();
    void showMAXDebugOnClick();
    void rocketLevelAddOne();
    void rocketLevelMinusOne();
    void viewLogsOnClick();
    void clearAllPremBoosts();
    void add2hr_RefuelBoost();
    void add2hr_IncomeBoost();
    void add2hr_FuelTankBoost();
    void unlockSpaceScene();
    void greenBackgrounOnClick();
    void goNTrustOnly();
    void turnOffGo();
    void turnOffTrust();
    void minGauge();
    void maxGauge();

    // The unlock button's caption for the first destination still locked.
    static std::string unlockCaption();

private:
    void addCashChecked(const char* what, double amount);
};
