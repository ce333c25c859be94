/*
 * Puts one screen of the launch scene up at a time, keeps the fuel, silo, cash and level read-outs
 * in step with DataController, and carries a launch from the button press to its payment. Most
 * show methods call hideAllUIs before they switch their own objects on, and a new screen needs the
 * same order. update polls the saved values and avoids rewriting fuel and silo labels whose text
 * stays the same. Rewarded videos run in two halves: a button asks for the video, and a
 * continuation registered in awake grants the reward.
 */
#include "ui/UIController.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "services/StoreController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "state/StartOptions.hpp"
#include "decoration/AutoMovementPoints.hpp"
#include "ui/Bar.hpp"
#include "ui/FXController.hpp"
#include "ui/LaunchScreens.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController_AdFailure.hpp"
#include "ui/UIController_Settings.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// Scene references start as null and may stay unset, so callers pass them here unchecked and a
// null one is skipped.
void setActive(GameObject* obj, bool active) {
    if (obj) obj->setActive(active);
}

bool tutorialShowing() {
    // A missing tutorial component counts as no tutorial showing, so the buttons guarded by this
    // test stay usable.
    return UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn();
}

void setLabel(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

// Whether a and b have the same text with one decimal, without making the texts: both positive
// and well inside the same tenth, where any rounding of the exact value gives that tenth. A
// float times ten is exact in a double.
bool sameTenth(float a, float b) {
    // Zero, negative, huge and NaN inputs answer false, which only costs the caller one more label
    // write.
    if (!(a > 0.0f && b > 0.0f && a < 1e7f && b < 1e7f)) return false;
    const double ta = static_cast<double>(a) * 10.0;
    const double tb = static_cast<double>(b) * 10.0;
    const double na = std::nearbyint(ta);
    // 12.31 and 12.34 scale to 123.1 and 123.4; both round to 123 and lie within 0.45 of it, so
    // they match. 12.34 and 12.36 round to 123 and 124 and differ. 12.346 scales to 123.46, too
    // near the halfway point to vouch for its text, so it answers false.
    return na == std::nearbyint(tb) && std::fabs(ta - na) < 0.45 && std::fabs(tb - na) < 0.45;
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
    // Both callbacks capture this, so neither may run once the controller is gone; the
    // registrations are held as members, tied to its lifetime. The reward types must match those
    // that the two watch buttons pass to showRewardAd.
    offlineEarningReward_ = RewardContinuations::add(RewardType::OfflineEarning, "UIController.offlineEarningWatchAdContinue", [this] { offlineEarningWatchAdContinue(); });
    refillFuelReward_ = RewardContinuations::add(RewardType::RefillFuel, "UIController.fuelUpWatchAdContinue", [this] { fuelUpWatchAdContinue(); });
}

void UIController::update(float dt) {
    updateDT += dt;
    // With the default interval of 0.2 and frames of 0.0625 s, the sum reaches 0.25 on the fourth
    // frame and the block runs. The timer then restarts at zero, so the surplus 0.05 is dropped.
    if (updateDT > updateInterval) {
        setLabel(levelLabel, TextFormat::toString(static_cast<int>(DataController::level)));
        const double cash = DataController::cash;
        // Comparing bits lets an unchanged NaN count as unchanged, which == would not. creditMade_
        // forces the first build: the cached 0 could equal the real cash and leave the label
        // blank.
        if (!creditMade_ || std::bit_cast<uint64_t>(cash) != std::bit_cast<uint64_t>(creditCash_)) {
            creditText_ = OtherUtilities::addCommaToValue(cash);
            creditText_.insert(creditText_.begin(), '$');
            creditCash_ = cash;
            creditMade_ = true;
        }
        setLabel(creditLabel, creditText_);
        if (siloBar) siloBar->currentPercentage = DataController::currentSilo / DataController::getMaxSiloSize();
        updateDT = 0.0f;
    }

    // The fuel labels are written again only when what they show changed.
    const float fuel = DataController::currentFuel;
    // The first comparison stops a value that stands still, including 0, for which sameTenth
    // answers false. The second skips changes nobody could read: 12.31 to 12.34 leaves "12.3L" up.
    // fuelText_ is the value behind the label's text, while shownFuel_ follows every frame.
    if (!hudShown_ || (fuel != shownFuel_ && !sameTenth(fuel, fuelText_))) {
        setLabel(fuelLabel, TextFormat::fixed1(fuel) + "L");
        fuelText_ = fuel;
    }

    // Each silo label on its own: the fill changes in most frames, the capacity rarely.
    const float silo = DataController::currentSilo;
    const float maxSilo = silo != 0.0f ? DataController::getMaxSiloSize() : 0.0f;
    const bool siloChanged = !hudShown_ || silo != shownSilo_;
    if (silo != 0.0f) {
        // siloTextShown_ is false while "Empty" shows. Without it, a silo going from 5.0 to 0 and
        // back to 5.0 would match the old siloText_ and keep reading "Empty".
        if (siloChanged && !(siloTextShown_ && sameTenth(silo, siloText_))) {
            setLabel(currentSiloLabel, TextFormat::fixed1(silo) + "L");
            siloText_ = silo;
            siloTextShown_ = true;
        }
        // After "Empty" the capacity shows again, also when it stayed the same.
        if (!hudShown_ || shownSilo_ == 0.0f || maxSilo != shownMaxSilo_) {
            setLabel(maxSiloLabel, "/" + TextFormat::fixed0(maxSilo) + "L");
        }
    } else if (siloChanged) {
        setLabel(currentSiloLabel, "Empty");
        setLabel(maxSiloLabel, "");
        siloTextShown_ = false;
    }
    // Stored only after the labels are done, because the tests above compare against the previous
    // frame's values.
    hudShown_ = true;
    shownFuel_ = fuel;
    shownSilo_ = silo;
    shownMaxSilo_ = maxSilo;

    if (rockFuelTankBar) rockFuelTankBar->currentPercentage = fuel / DataController::maxFuel;

    if (const std::optional<Decimal> flown = LaunchScreens::current().flownDistance()) {
        // The bar runs ahead of the saved record without changing it: with a record of 500, a
        // flight at 480 leaves the bar alone and one at 510 moves it. The record itself is saved
        // in restartStageOnClick.
        if (*flown > DataController::maxDistance.get()) setLevelBarFrom(*flown);
    }
}

void UIController::setLevelBarFrom(const Decimal& distance) {
    // Without a flown distance the method returns before it dereferences a level requirement, and
    // the bar keeps its last value.
    if (!levelBar || !LaunchScreens::current().flownDistance()) return;
    LaunchScreens& game = LaunchScreens::current();
    const int lvl = DataController::level;
    try {
        Decimal fraction;
        if (lvl == 1) {
            fraction = distance / *game.levelUpRequirement(1);
        } else {
            const Decimal previous = *game.levelUpRequirement(lvl - 1);
            // Progress is measured between two requirements: with 100 for the previous level and
            // 300 for this one, a distance of 150 gives 50 / 200 = 0.25. Level 1 has no level
            // before it and is measured from zero. The fraction is not clamped here.
            fraction = (distance - previous) / (*game.levelUpRequirement(lvl) - previous);
        }
        levelBar->currentPercentage = fraction.toFloat();
    } catch (const std::exception& e) {
        // A requirement span of zero (a damaged level) leaves the bar where it was.
        Log::write(std::string("level bar not updated: ") + e.what());
    }
}

// Must run before a screen is switched on, since it would hide that screen again. It also turns
// the tap detector off and clears the upgrade-screen state, but it does not itself switch
// consolePanel, launchGauge, launchBarMask or notEnoughFuelButton; code that changes those has to
// restore them.
void UIController::hideAllUIs() {
    if (UIController_Tutorial::Instance) UIController_Tutorial::Instance->hideAll();
    for (GameObject* screen : {levelUpUI, gameOverUI, inGameUI, upgradeUI, refillUI}) setActive(screen, false);
    LaunchScreens& screens = LaunchScreens::current();
    screens.showOfflineEarning(false);
    for (GameObject* screen : {baseUpgradeRequiredUI, dailyRewardUI, settingsUI, badLaunchUI}) setActive(screen, false);
    if (newRocketUI) newRocketUI->close();
    if (StoreController::Instance) setActive(StoreController::Instance->IAPUI, false);
    screens.closeScreens();
    screens.setInUpgradeScreen(switchBaseCameraTargets, false);
    setActive(tapDetector, false);
    setActive(logUI, false);
    if (UIController_AdFailure::Instance) setActive(&UIController_AdFailure::Instance->gameObject(), false);
    Log::write("hideAllUIs");
}

void UIController::showInGameUI() {
    if (DataController::justLeveledUp) {
        // Cleared before the panel opens, because closeNewRocketUI comes back through showInGameUI
        // and would otherwise open the same panel again.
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
    LaunchScreens::current().refreshNewRocketDisplay();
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
    LaunchScreens::current().refreshLevelUp();
    LaunchScreens::current().hideLaunchFinishedItems();
}

void UIController::showGameOverUI() {
    if (LaunchScreens::current().isFailedLaunch()) return;
    // restartStageOnClick multiplies the launch cash by this ratio: at 1.0 a launch worth 250 pays
    // 250, while the member's initial 0.0 would pay nothing.
    rewardRatio = 1.0;
    hideAllUIs();
    setActive(gameOverUI, true);
    LaunchScreens::current().refreshGameOver();
    LaunchScreens::current().hideLaunchFinishedItems();
}

void UIController::showBoostedResultUI(bool isLevelUp) {
    hideAllUIs();
    LaunchScreens::current().openBoostedResult(isLevelUp);
    LaunchScreens::current().hideLaunchFinishedItems();
}

void UIController::showUpgradeUI() {
    LaunchScreens::current().backToGround();
    hideAllUIs();
    setActive(upgradeUI, true);
    LaunchScreens::current().refreshUpgradeScreen();
}

void UIController::showRefillUI() {
    hideAllUIs();
    setActive(refillUI, true);
}

void UIController::closeRefillUI() {
    hideAllUIs();
    showInGameUI();
    setActive(refillUI, false);
    // hideAllUIs leaves this button alone, so it is switched on explicitly; fuelUpWatchAdContinue
    // hides it once the tank has been refilled.
    setActive(notEnoughFuelButton, true);
}

void UIController::showBadLaunchUI() {
    hideAllUIs();
    setActive(badLaunchUI, true);
}

void UIController::showBaseUpgradeRequiredUI(int size) {
    hideAllUIs();
    setActive(baseUpgradeRequiredUI, true);
    LaunchScreens::current().refreshBaseUpgradeRequired(size);
}

void UIController::showDailyRewardUI() {
    hideAllUIs();
    setActive(dailyRewardUI, true);
}

void UIController::showRocketUI() {
    hideAllUIs();
    LaunchScreens::current().openRockets();
}

// The gauge and its mask are switched opposite to the panel. The other screens are left as they
// are, so closing the console uncovers whatever was up before.
void UIController::showConsoleUI(bool show) {
    setActive(consolePanel, show);
    setActive(launchBarMask, !show);
    setActive(launchGauge, !show);
    LaunchScreens::current().showSpecialFuelInGame(!show);
}

// Unlike showConsoleUI(false), this does not bring the gauge and mask back.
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
    LaunchScreens& rocket = LaunchScreens::current();
    // Anything short of a full tank counts as not enough: 309 of 310 opens the refill screen. A
    // showing tutorial overrides this and gives the launch controls at any fuel level.
    if (DataController::currentFuel >= DataController::maxFuel || tutorialShowing()) {
        rocket.showRocketLaunchControls(true);
        setActive(launchGauge, true);
        setActive(notEnoughFuelButton, false);
        rocket.hideEmotes();
    } else {
        rocket.showRocketLaunchControls(false);
        setActive(launchGauge, false);
        showRefillUI();
        rocket.showRandomSadPopUp();
    }
}

void UIController::launchOnClick() {
    if (tutorialShowing()) return;
    launch();
}

// Has no tutorial check of its own, so a direct call launches even while a tutorial shows. The
// attempt is counted whatever launchRocket returns; the result only decides the effect.
void UIController::launch() {
    LaunchScreens::current().startTravelBar();
    if (LaunchScreens::current().launchRocket()) showGoodLaunchFX();
    try {
        DataController::go_attempts = DataController::go_attempts.get() + Decimal(1);
    } catch (const std::exception& e) {
        // A failed count is only logged, so the launch still gets its tap detector and has its
        // buttons hidden.
        Log::write(std::string("go_attempts not counted: ") + e.what());
    }
    setActive(tapDetector, true);
    LaunchScreens::current().hideButtonsDuringLaunch();
    if (StoreController::Instance) StoreController::Instance->showIAPButtons(false);
    LaunchScreens::current().hideTreatButtons();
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
    // Has to follow showUpgradeUI, whose hideAllUIs call sets this same state to false.
    LaunchScreens::current().setInUpgradeScreen(switchBaseCameraTargets, true);
    SoundController::vibrate();
}

void UIController::restartStageOnClick() {
    if (tutorialShowing()) return;
    // The next scene only loads at the next frame: a second press before it must not pay again.
    if (collected_) return;
    // One launch pays once, also when an outcome screen's travel button took it already.
    if (!LaunchScreens::current().claimLaunchCash()) return;
    // Set only after the claim succeeded, so a refused claim leaves the flag as it was.
    collected_ = true;
    if (const std::optional<Decimal> record = LaunchScreens::current().newDistanceRecord()) {
        DataController::maxDistance = *record;
    }
    // Reads launchCashEarn, so it must come before the line that zeroes it. A launch worth 250 at
    // a ratio of 2.0 adds 500.
    DataController::addCash(DataController::launchCashEarn * rewardRatio, true);
    // Paid: what stays saved is only ever a launch nobody collected (see GameController::start).
    DataController::launchCashEarn = 0.0;
    spaceOrEarth();
}

void UIController::spaceOrEarth() {
    // A true result means the space route has taken over; loading Earth as well would compete with
    // it.
    if (LaunchScreens::current().goSpace()) return;
    LoadingSceneController::LoadScene("Earth");
}

// Grants nothing by itself: the fuel comes from fuelUpWatchAdContinue, registered in awake for
// this reward type.
void UIController::noFuelWatchAdOnClick() {
    if (ALMAXController::Instance) ALMAXController::Instance->showRewardAd(RewardType::RefillFuel);
}

void UIController::fuelUpWatchAdContinue() {
    LaunchScreens::current().fullRefuel();
    showInGameUI();
    // The rocket's own launch controls (its gauge marker above all) were hidden with
    // the refill screen; a launch with the marker hidden stops at nothing and fails.
    LaunchScreens::current().showRocketLaunchControls(true);
    // updateFuelUIComponents turned the gauge off when the tank was short, and hideAllUIs does not
    // restore it, so these parts are switched back one by one.
    setActive(launchButton, true);
    setActive(launchGauge, true);
    setActive(launchBarMask, true);
    setActive(notEnoughFuelButton, false);
    LaunchScreens::current().hideEmotes();
    if (FXController::Instance) FXController::Instance->showFX(FXController::FXObjectType::cashCoin);
}

void UIController::offlineEarningWatchAdOnClick() {
    hideAllUIs();
    // The offline screen stays under the video: one that is closed early or cannot
    // play leaves the earning on the screen, still to be collected.
    LaunchScreens::current().showOfflineEarning(true);
    if (ALMAXController::Instance) ALMAXController::Instance->showRewardAd(RewardType::OfflineEarning);
}

void UIController::offlineEarningWatchAdContinue() {
    // Collected first, while the offline screen is still up; showInGameUI then takes that screen
    // down through hideAllUIs.
    LaunchScreens::current().collectOfflineEarning(2.0);
    showInGameUI();
    if (SoundController::Instance) SoundController::play(SoundController::Instance->coins);
}

void UIController::offlineEarningReturnOnClick() {
    showInGameUI();
    // Runs last because it may replace the in-game screen with the refill screen when the tank is
    // not full.
    updateFuelUIComponents();
}
