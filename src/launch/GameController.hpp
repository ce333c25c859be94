#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Published.hpp"
#include "platform/values/Decimal.hpp"
#include "state/DataController.hpp"

class BaseLocation;
class RocketController;

// The controller of one launch on the launch scene: starts the scene, holds
// the live values of the flight, checks ten times a second whether the flight
// reached its level or ran out of fuel, and owns the launch cycle's economy
// (level requirement, launch cash, upgrade prices, level up and down, and the
// choice of the next scene).
class GameController : public DataController, public Published<GameController> {
public:
    int32_t currentSpeed = 0;   // climbing speed for this launch
    Decimal currentDistance;    // metres flown in this launch
    Decimal levelUpDistance;    // metres that level the rocket up
    GameObject* currentRocket = nullptr;
    GameObject* currentRocketCamera = nullptr;
    float updateDT = 0;
    float updateInterval = 0.1f;  // seconds between the level-up and game-over checks
    bool stageEnded = false;      // this launch's outcome is decided
    RocketController* rocketController = nullptr;
    BaseLocation* baseLocation = nullptr;
    double mediumBaseCost = 0;  // baseID 2
    double bigBaseCost = 0;     // baseID 3

    void awake() override { publish(); }
    void start() override;
    void update(float dt) override;

    void levelUpCheck();
    void gameOverCheck();

    Decimal getLevelUpRequirement(int32_t level);
    double calculateCashEarn();
    double calculateMaxCashEarn_ForTimeTravelOnly();
    bool isNewDistanceRecord();

    void levelUpRocket();
    void levelDownRocket();

    double getSiloUpgradePrice() const;
    double getSpeedUpgradePrice() const;
    double getIdleCashBonusUpgradePrice() const;
    // The same prices after `bought` upgrades of that kind.
    static double siloUpgradePriceAfter(int32_t bought);
    static double speedUpgradePriceAfter(int32_t bought);
    static double idleCashBonusUpgradePriceAfter(int32_t bought);

    // Loads the space or landing scene the flight's distance reached; false
    // when none applies (the launch scene follows).
    bool goSpace();
    std::string getCashString() const;

    // The launch's cash is collected once, whichever of the outcome screens' buttons
    // asks first (the next scene only loads at the next frame): true for that first
    // ask, false for every later one.
    bool claimLaunchCash();

    // A new game started with --skip-intro: what the introduction would have
    // taught is marked done (the tutorial finished, today's daily reward taken).
    void skipIntro();

private:
    RocketController* rocket() const;
    double earningModifier(int32_t level);
    void stampGameStart(bool newGameStarted);

    bool forceNewGame = false;  // a new game even when one has started; nothing sets it
    bool reportedMissingTables_ = false;
    bool launchCashClaimed_ = false;
};
