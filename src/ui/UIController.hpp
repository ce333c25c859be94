#pragma once

#include <string>

#include "services/RewardContinuations.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/engine/Engine.hpp"

class Bar;
class Label;
class PanelOpenClose;
class AutoMovementPoints;
class GameController;
class SwitchBaseCameraTargets;

// The launch scene's main UI controller: switches its full screens one at a
// time, refreshes the heads-up display and handles the in-game buttons.
class UIController : public Component, public Published<UIController> {
public:
    // Build switches: nothing in the game turns them on.
    static inline bool enableConsole = false;
    static inline bool force_GDPR_test = false;
    // The debug console may open: the build switch, or this run was started
    // with the console enabled (--console).
    static bool consoleEnabled();

    GameController* gameController = nullptr;

    GameObject* inGameUI = nullptr;
    GameObject* upgradeUI = nullptr;
    GameObject* levelUpUI = nullptr;
    GameObject* gameOverUI = nullptr;
    GameObject* refillUI = nullptr;
    GameObject* baseUpgradeRequiredUI = nullptr;
    GameObject* dailyRewardUI = nullptr;
    GameObject* settingsUI = nullptr;
    GameObject* badLaunchUI = nullptr;
    GameObject* logUI = nullptr;
    GameObject* launchBarMask = nullptr;
    GameObject* UIRockets = nullptr;
    GameObject* launchButton = nullptr;
    GameObject* launchGauge = nullptr;
    GameObject* consolePanel = nullptr;
    Prefab goodLaunchEffect;  // spawned under goodLaunchParent for a good launch
    GameObject* goodLaunchParent = nullptr;
    GameObject* notEnoughFuelButton = nullptr;
    GameObject* tapDetector = nullptr;
    GameObject* tutorialPanelsParent_1 = nullptr;
    GameObject* screenFXParent = nullptr;

    Label* levelLabel = nullptr;
    Label* creditLabel = nullptr;
    Label* fuelLabel = nullptr;
    Label* currentSiloLabel = nullptr;
    Label* maxSiloLabel = nullptr;

    PanelOpenClose* newRocketUI = nullptr;
    SwitchBaseCameraTargets* switchBaseCameraTargets = nullptr;
    AutoMovementPoints* launchButtonMovement = nullptr;

    Bar* rockFuelTankBar = nullptr;
    Bar* siloBar = nullptr;
    Bar* levelBar = nullptr;

    float updateDT = 0.0f;
    float updateInterval = 0.2f;
    double rewardRatio = 0.0;

    void awake() override;
    void update(float dt) override;

    // Screens
    void hideAllUIs();
    void showInGameUI();
    void closeNewRocketUI();
    void showNewGameUI();
    void showSettingsUI();
    void showEndGameUI();
    void showGameOverUI();
    void showBoostedResultUI(bool isLevelUp);
    void showUpgradeUI();
    void showRefillUI();
    void closeRefillUI();
    void showBadLaunchUI();
    void showBaseUpgradeRequiredUI(int size);
    void showDailyRewardUI();
    void showRocketUI();
    void showConsoleUI(bool show);
    void hideResetUI();
    void showAdFailureUI(int errorCode, const std::string& message);

    // Display
    void initialise();
    void updateLevelBar();
    void updateFuelUIComponents();

    // Buttons and video continuations
    void launchOnClick();
    void launch();
    void upgradeOnClick();
    void restartStageOnClick();
    void noFuelWatchAdOnClick();
    void fuelUpWatchAdContinue();
    void offlineEarningWatchAdOnClick();
    void offlineEarningWatchAdContinue();
    void offlineEarningReturnOnClick();

private:
    bool collected_ = false;  // the launch cash has been collected in this scene
    void showNewRocketUI();
    void showGoodLaunchFX();
    void spaceOrEarth();
    void setLevelBarFrom(const class Decimal& distance);

private:
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration offlineEarningReward_;
    RewardContinuations::Registration refillFuelReward_;
    // What the fuel and silo labels show.
    bool hudShown_ = false;
    float shownFuel_ = 0, shownSilo_ = 0, shownMaxSilo_ = 0;
    // The values whose texts the fuel and silo labels hold (the silo label may read "Empty").
    float fuelText_ = 0, siloText_ = 0;
    bool siloTextShown_ = false;
    // The cash the credit label's text was made from (the cash changes rarely).
    double creditCash_ = 0;
    bool creditMade_ = false;
    std::string creditText_;
};
