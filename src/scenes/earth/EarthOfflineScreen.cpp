/*
 * Builds the offline earning screen and gives its controller callbacks for asking what is on
 * screen and for acting on the scene. Most of them look up a controller's Instance when called, so
 * those controllers may be created after this runs.
 */
#include "economy/OfflineController.hpp"
#include "economy/UIController_SpecialFuel.hpp"
#include "economy/UIController_TimeTravel.hpp"
#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "scenes/OfflineEarningScreen.hpp"
#include "scenes/earth/EarthParts.hpp"
#include "space/Stage.hpp"
#include "ui/FXController.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"
#include "ui/UIController_ConsoleLog.hpp"
#include "ui/UIController_Tutorial.hpp"

namespace {

// A null object counts as not showing, and so does one that is switched on under an inactive
// parent.
bool isActive(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

void earth::buildOfflineScreen(EarthParts& parts) {
    UIController& ui = parts.ui;
    OfflineController& offline =
        buildOfflineEarningScreen(parts.canvas, parts.controllers, [&ui] { ui.offlineEarningWatchAdOnClick(); });
    const Stage* stage = parts.controllers.getComponent<Stage>();
    // A scene without a Stage component counts as Earth.
    offline.isEarthStage = !stage || stage->type == Stage::StageType::Earth;

    OfflineController::SceneLinks& l = offline.links;
    l.sceneControllerPresent = [] { return GameController::Instance != nullptr; };
    l.tutorialScreenOn = [] { return UIController_Tutorial::Instance && UIController_Tutorial::Instance->isTutorialScreenOn(); };
    l.playScreenShowing = [&ui] { return isActive(ui.inGameUI) || isActive(ui.refillUI) || isActive(ui.logUI); };
    l.rocketLaunched = [] { return RocketController::Instance && RocketController::Instance->hasLaunched; };
    // A missing tutorial counts as finished here, while tutorialScreenOn reports false for it, so
    // its absence gives the answers of a completed tutorial.
    l.initialTutorialFinished = [] {
        return !UIController_Tutorial::Instance || UIController_Tutorial::Instance->isInitialTutorialFinished();
    };
    l.specialFuelUIOn = [] {
        return UIController_SpecialFuel::Instance && isActive(UIController_SpecialFuel::Instance->specialFuelUI);
    };
    l.timeTravelUIOn = [] {
        return UIController_TimeTravel::Instance && isActive(UIController_TimeTravel::Instance->timeTravelUI);
    };
    l.timeTravelRewardUIOn = [] {
        return UIController_TimeTravel::Instance && isActive(UIController_TimeTravel::Instance->TTRewardUI);
    };
    l.hideAllScreens = [&ui] { ui.hideAllUIs(); };
    l.returnToGame = [&ui] { ui.offlineEarningReturnOnClick(); };
    l.cashEffect = [] {
        if (FXController::Instance) FXController::Instance->showFX(FXController::FXObjectType::cashCoin);
    };
    l.coinsSound = [] {
        if (SoundController::Instance) SoundController::play(SoundController::Instance->coins);
    };
    // Stays empty when the console is disabled, so callers must test it before calling.
    l.consoleLog = nullptr;
    if (UIController::consoleEnabled()) {
        l.consoleLog = [](const std::string& line) {
            if (UIController_ConsoleLog::Instance) UIController_ConsoleLog::Instance->log(line);
        };
    }
}
