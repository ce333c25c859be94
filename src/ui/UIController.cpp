#include "ui/UIController.hpp"

#include "economy/HardCurrencyController.hpp"
#include "economy/OfflineController.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "launch/SiloController.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UIController_BaseUpgradeRequired.hpp"
#include "launch/UIController_BoostResult.hpp"
#include "launch/UIController_GameOver.hpp"
#include "launch/UIController_LevelUp.hpp"
#include "launch/UIController_NewRocketDisplay.hpp"
#include "launch/UIController_Rockets.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "services/StoreController.hpp"
#include "space/UIController_Travel.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "state/StartOptions.hpp"
#include "decoration/AutoMovementPoints.hpp"
#include "ui/Bar.hpp"
#include "ui/FXController.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController_AdFailure.hpp"
#include "ui/UIController_Settings.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}

bool tutorialShowing() {
    return UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn();
}

void setLabel(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

bool UIController::consoleEnabled() {
    if (enableConsole) return true;
    if (!Engine::exists()) return false;
    const StartOptions* options = Engine::current().services().find<StartOptions>();
    return options && options->console;
}

void UIController::awake() {
    publish();
    offlineEarningReward_ = RewardContinuations::add(RewardType::OfflineEarning, "UIController.offlineEarningWatchAdContinue", [this] { offlineEarningWatchAdContinue(); });
    refillFuelReward_ = RewardContinuations::add(RewardType::RefillFuel, "UIController.fuelUpWatchAdContinue", [this] { fuelUpWatchAdContinue(); });
}

void UIController::update(float dt) {
    updateDT += dt;
    if (updateDT > updateInterval) {
        setLabel(levelLabel, TextFormat::toString(static_cast<int>(DataController::level)));
        setLabel(creditLabel, "$" + OtherUtilities::addCommaToValue(static_cast<double>(DataController::cash)));
        if (siloBar) siloBar->currentPercentage = DataController::currentSilo / DataController::getMaxSiloSize();
        updateDT = 0.0f;
    }

    const float fuel = DataController::currentFuel;
    setLabel(fuelLabel, TextFormat::fixed1(fuel) + "L");

    const float silo = DataController::currentSilo;
    if (silo != 0.0f) {
        setLabel(currentSiloLabel, TextFormat::fixed1(silo) + "L");
        setLabel(maxSiloLabel, "/" + TextFormat::fixed0(DataController::getMaxSiloSize()) + "L");
    } else {
        setLabel(currentSiloLabel, "Empty");
        setLabel(maxSiloLabel, "");
    }

    if (rockFuelTankBar) rockFuelTankBar->currentPercentage = fuel / DataController::maxFuel;

    if (GameController::Instance) {
        const Decimal flown = GameController::Instance->currentDistance;
        if (flown > DataController::maxDistance.get()) setLevelBarFrom(flown);
    }
}

void UIController::setLevelBarFrom(const Decimal& distance) {
    if (!levelBar || !GameController::Instance) return;
    GameController& gc = *GameController::Instance;
    const int lvl = DataController::level;
    try {
        Decimal fraction;
        if (lvl == 1) {
            fraction = distance / gc.getLevelUpRequirement(1);
        } else {
            const Decimal previous = gc.getLevelUpRequirement(lvl - 1);
            fraction = (distance - previous) / (gc.getLevelUpRequirement(lvl) - previous);
        }
        levelBar->currentPercentage = fraction.toFloat();
    } catch (const std::exception& e) {
        // A requirement span of zero (a damaged level) leaves the bar where it was.
        Log::write(std::string("level bar not updated: ") + e.what());
    }
}

void UIController::hideAllUIs() {
    if (UIController_Tutorial::Instance) UIController_Tutorial::Instance->hideAll();
    for (GameObject* screen : {levelUpUI, gameOverUI, inGameUI, upgradeUI, refillUI}) setActive(screen, false);
    if (OfflineController::Instance) setActive(OfflineController::Instance->offlineEarningUI, false);
    for (GameObject* screen : {baseUpgradeRequiredUI, dailyRewardUI, settingsUI, badLaunchUI}) setActive(screen, false);
    if (newRocketUI) newRocketUI->close();
    if (StoreController::Instance) setActive(StoreController::Instance->IAPUI, false);
    if (UIController_Rockets::Instance) UIController_Rockets::Instance->close();
    if (UIController_BoostResult::Instance) UIController_BoostResult::Instance->close();
    if (switchBaseCameraTargets) switchBaseCameraTargets->isInUpgradeScreen = false;
    setActive(tapDetector, false);
    setActive(logUI, false);
    if (UIController_AdFailure::Instance) setActive(&UIController_AdFailure::Instance->gameObject(), false);
    Log::write("hideAllUIs");
}

void UIController::showInGameUI() {
    if (DataController::justLeveledUp) {
        DataController::justLeveledUp = false;
        showNewRocketUI();
    } else {
        hideAllUIs();
        setActive(inGameUI, true);
    }
    DataController::isPlayingAd = false;
}

void UIController::showNewRocketUI() {
    hideAllUIs();
    if (newRocketUI) newRocketUI->open();
    if (UIController_NewRocketDisplay::Instance) UIController_NewRocketDisplay::Instance->refresh();
}

void UIController::closeNewRocketUI() {
    hideAllUIs();
    showInGameUI();
}

void UIController::showNewGameUI() {
    if (UIController_Tutorial::Instance) UIController_Tutorial::Instance->showTutorialPanel(1);
}

void UIController::showSettingsUI() {
    if (tutorialShowing()) return;
    hideAllUIs();
    if (UIController_Settings::Instance) UIController_Settings::Instance->refresh();
    setActive(settingsUI, true);
}

void UIController::showEndGameUI() {
    hideAllUIs();
    setActive(UIRockets, true);
    setActive(levelUpUI, true);
    if (UIController_LevelUp::Instance) UIController_LevelUp::Instance->updateLabels();
    if (RocketController::Instance) RocketController::Instance->hideLaunchFinishedItems();
}

void UIController::showGameOverUI() {
    if (RocketController::Instance && RocketController::Instance->isFailedLaunch()) return;
    rewardRatio = 1.0;
    hideAllUIs();
    setActive(gameOverUI, true);
    if (UIController_GameOver::Instance) UIController_GameOver::Instance->updateLabels();
    if (RocketController::Instance) RocketController::Instance->hideLaunchFinishedItems();
}

void UIController::showBoostedResultUI(bool isLevelUp) {
    hideAllUIs();
    if (UIController_BoostResult::Instance) UIController_BoostResult::Instance->open(isLevelUp);
    if (RocketController::Instance) RocketController::Instance->hideLaunchFinishedItems();
}

void UIController::showUpgradeUI() {
    if (RocketController::Instance) RocketController::Instance->backToGround();
    hideAllUIs();
    setActive(upgradeUI, true);
    if (UIController_Upgrade::Instance) {
        UIController_Upgrade::Instance->isPreviewingOtherBase = false;
        UIController_Upgrade::Instance->refreshCashAdUpgradeButtons();
    }
}

void UIController::showRefillUI() {
    hideAllUIs();
    setActive(refillUI, true);
}

void UIController::closeRefillUI() {
    hideAllUIs();
    showInGameUI();
    setActive(refillUI, false);
    setActive(notEnoughFuelButton, true);
}

void UIController::showBadLaunchUI() {
    hideAllUIs();
    setActive(badLaunchUI, true);
}

void UIController::showBaseUpgradeRequiredUI(int size) {
    hideAllUIs();
    setActive(baseUpgradeRequiredUI, true);
    if (UIController_BaseUpgradeRequired::Instance) UIController_BaseUpgradeRequired::Instance->refresh(size);
}

void UIController::showDailyRewardUI() {
    hideAllUIs();
    setActive(dailyRewardUI, true);
}

void UIController::showRocketUI() {
    hideAllUIs();
    if (UIController_Rockets::Instance) UIController_Rockets::Instance->open();
}

void UIController::showConsoleUI(bool show) {
    setActive(consolePanel, show);
    setActive(launchBarMask, !show);
    setActive(launchGauge, !show);
    if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->displayInGameUIObjects(!show);
}

void UIController::hideResetUI() { setActive(consolePanel, false); }

void UIController::showAdFailureUI(int errorCode, const std::string& message) {
    if (UIController_AdFailure::Instance) UIController_AdFailure::Instance->show(errorCode, message);
}

void UIController::initialise() {
    updateLevelBar();
    showInGameUI();
}

void UIController::updateLevelBar() { setLevelBarFrom(DataController::maxDistance); }

void UIController::updateFuelUIComponents() {
    RocketController* rocket = RocketController::Instance;
    if (DataController::currentFuel >= DataController::maxFuel || tutorialShowing()) {
        if (rocket) {
            setActive(rocket->launchButton, true);
            setActive(rocket->launchGauge, true);
        }
        setActive(launchGauge, true);
        setActive(notEnoughFuelButton, false);
        if (rocket) rocket->hideEmotes();
    } else {
        if (rocket) {
            setActive(rocket->launchButton, false);
            setActive(rocket->launchGauge, false);
        }
        setActive(launchGauge, false);
        showRefillUI();
        if (rocket) rocket->showRandomSadPopUp();
    }
}

void UIController::launchOnClick() {
    if (tutorialShowing()) return;
    launch();
}

void UIController::launch() {
    if (UIController_Travel::Instance) UIController_Travel::Instance->launch();
    if (RocketController::Instance && RocketController::Instance->launch()) showGoodLaunchFX();
    try {
        DataController::go_attempts = DataController::go_attempts.get() + Decimal(1);
    } catch (const std::exception& e) {
        Log::write(std::string("go_attempts not counted: ") + e.what());
    }
    setActive(tapDetector, true);
    if (UIController_SpecialFuel::Instance) setActive(UIController_SpecialFuel::Instance->specialFuelButton, false);
    if (UIController_TimeTravel::Instance) setActive(UIController_TimeTravel::Instance->timeTravelButton, false);
    if (StoreController::Instance) StoreController::Instance->showIAPButtons(false);
    if (HardCurrencyController::Instance) HardCurrencyController::Instance->hideButtons();
    SoundController::vibrate();
    if (launchButtonMovement) launchButtonMovement->setEnabled(true);
}

void UIController::showGoodLaunchFX() {
    if (goodLaunchEffect && goodLaunchParent) {
        instantiate(goodLaunchEffect, goodLaunchParent, goodLaunchParent->transform().position());
    }
}

void UIController::upgradeOnClick() {
    if (tutorialShowing()) return;
    showUpgradeUI();
    if (switchBaseCameraTargets) switchBaseCameraTargets->isInUpgradeScreen = true;
    SoundController::vibrate();
}

void UIController::restartStageOnClick() {
    if (tutorialShowing()) return;
    // The next scene only loads at the next frame: a second press before it must not pay again.
    if (collected_) return;
    // One launch pays once, also when an outcome screen's travel button took it already.
    if (GameController::Instance && !GameController::Instance->claimLaunchCash()) return;
    collected_ = true;
    if (GameController::Instance && GameController::Instance->isNewDistanceRecord()) {
        DataController::maxDistance = GameController::Instance->currentDistance;
    }
    DataController::addCash(DataController::launchCashEarn * rewardRatio, true);
    // Paid: what stays saved is only ever a launch nobody collected (see GameController::start).
    DataController::launchCashEarn = 0.0;
    spaceOrEarth();
}

void UIController::spaceOrEarth() {
    if (GameController::Instance && GameController::Instance->goSpace()) return;
    LoadingSceneController::LoadScene("Earth");
}

void UIController::noFuelWatchAdOnClick() {
    if (ALMAXController::Instance) ALMAXController::Instance->showRewardAd(RewardType::RefillFuel);
}

void UIController::fuelUpWatchAdContinue() {
    if (SiloController::Instance) SiloController::Instance->fullRefuel();
    showInGameUI();
    setActive(launchButton, true);
    setActive(launchGauge, true);
    setActive(launchBarMask, true);
    setActive(notEnoughFuelButton, false);
    if (RocketController::Instance) RocketController::Instance->hideEmotes();
    if (FXController::Instance) FXController::Instance->showFX(FXController::FXObjectType::cashCoin);
}

void UIController::offlineEarningWatchAdOnClick() {
    hideAllUIs();
    // The offline screen stays under the video: one that is closed early or cannot
    // play leaves the earning on the screen, still to be collected.
    if (OfflineController::Instance) setActive(OfflineController::Instance->offlineEarningUI, true);
    if (ALMAXController::Instance) ALMAXController::Instance->showRewardAd(RewardType::OfflineEarning);
}

void UIController::offlineEarningWatchAdContinue() {
    if (OfflineController::Instance) OfflineController::Instance->collectOfflineEarning(2.0);
    showInGameUI();
    if (SoundController::Instance) SoundController::play(SoundController::Instance->coins);
}

void UIController::offlineEarningReturnOnClick() {
    showInGameUI();
    updateFuelUIComponents();
}
