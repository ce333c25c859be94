/*
 * Connects the tutorial panels to the launch scene. The panels get a table of callbacks, the
 * links, through which they ask which screen is open, open or close screens, launch, and hand out
 * free upgrades or trips. Controllers reached through a static Instance are looked up at each
 * call, so a link does nothing or answers false while its controller is absent. Links that capture
 * the UIController hold a reference, so it must outlive the tutorial.
 */
#include "economy/OfflineController.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "launch/LaunchGauge.hpp"
#include "launch/RocketController.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "platform/engine/GameObject.hpp"
#include "scenes/TutorialPanels.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "state/DataController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// A null pointer counts as closed, and so does a panel that is itself on but lies under a
// switched-off parent.
bool on(const GameObject* object) { return object && object->activeInHierarchy(); }

void freeUpgrade(UpgradeType type) {
    if (UIController_Upgrade::Instance) UIController_Upgrade::Instance->giveFreeUpgrade(type);
}

}  // namespace

void earth::buildTutorial(EarthParts& parts) {
    UIController& ui = parts.ui;
    // The panels lie over every screen of the launch scene: their parent moves to the end
    // of the canvas (the last child is drawn on top).
    GameObject& parent = *ui.tutorialPanelsParent_1;
    // Detaching first makes the second call a fresh insertion at the end. Screens should be on the
    // canvas before this runs, or they may end up above the panels.
    parent.setParent(nullptr);
    parent.setParent(&parts.canvas);
    UIController_Tutorial& tutorial = buildTutorialPanels(parts.controllers, parent, "Earth");

    UIController_Tutorial::SceneLinks& l = tutorial.links;
    // The panel pointer is read from ui at each call, not copied here, so a later change of the
    // field is seen.
    l.inGameUIOn = [&ui] { return on(ui.inGameUI); };
    l.upgradeUIOn = [&ui] { return on(ui.upgradeUI); };
    l.levelUpUIOn = [&ui] { return on(ui.levelUpUI); };
    l.specialFuelUIOn = [] {
        return UIController_SpecialFuel::Instance && on(UIController_SpecialFuel::Instance->specialFuelUI);
    };
    l.timeTravelUIOn = [] {
        return UIController_TimeTravel::Instance && on(UIController_TimeTravel::Instance->timeTravelUI);
    };
    l.dailyRewardUIOn = [&ui] { return on(ui.dailyRewardUI); };
    l.offlineEarningUIOn = [] { return OfflineController::Instance && on(OfflineController::Instance->offlineEarningUI); };
    l.launchedOverOneSecond = [] {
        const RocketController* r = RocketController::Instance;
        // The comparison is strict: a flight time of exactly 1.0 still answers false.
        return r && r->hasLaunched && r->travelledTime > 1.0f;
    };

    l.hideAllUIs = [&ui] { ui.hideAllUIs(); };
    l.showInGameUI = [&ui] { ui.showInGameUI(); };
    l.showUpgradeUI = [&ui] { ui.showUpgradeUI(); };
    l.enterUpgradeView = [&ui] {
        if (ui.switchBaseCameraTargets) ui.switchBaseCameraTargets->isInUpgradeScreen = true;
    };

    l.launch = [&ui] {
        // A launch from a panel is a full-gauge launch, even when pressed on the frame the
        // panel appeared (before the gauge's own frame could pin it).
        if (RocketController::Instance && RocketController::Instance->launchGauge) {
            if (auto* gauge = RocketController::Instance->launchGauge->getComponent<LaunchGauge>()) gauge->pinFull();
        }
        // Launches even if no gauge was found to pin; when there is one, it has to be pinned
        // before this call.
        ui.launch();
    };
    l.freeSpeedUpgrade = [] { freeUpgrade(UpgradeType::speed); };
    l.freeSiloUpgrade = [] { freeUpgrade(UpgradeType::silo); };
    l.freeOfflineEarningUpgrade = [] { freeUpgrade(UpgradeType::offlineEarning); };
    l.specialFuelButton = [] {
        if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->specialFuelButtonOnClick();
    };
    l.refreshSpecialFuelUI = [] {
        if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->refreshSpecialFuelUI();
    };
    l.closeSpecialFuelUI = [] {
        if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->closeSpecialFuelUI();
    };
    l.specialFuelIconShake = [](bool shake) {
        if (UIController_SpecialFuel::Instance) UIController_SpecialFuel::Instance->forceIconShake = shake;
    };
    l.enableRVx5Free = [] {
        if (UIController_TimeTravel::Instance) UIController_TimeTravel::Instance->enableRVx5FREE();
    };
    l.payRVx5Free = [] {
        UIController_TimeTravel* tt = UIController_TimeTravel::Instance;
        if (!tt) return;
        tt->RVx5_Continue();
        // One free trip that does not count as a watched video.
        DataController::TT_RV_WatchCount = 0;
        // Switches off the free offer once it has been used.
        if (tt->RV_x5_FREE) tt->RV_x5_FREE->setActive(false);
    };

    // Has to follow the last assignment, so set a new link above this call.
    checkTutorialLinks(tutorial, "Earth");
}
