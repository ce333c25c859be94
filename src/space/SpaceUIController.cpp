/*
 * Drives the colony screen: it spends cash on modules and system upgrades, then brings the
 * modules, effects and labels in line with the new levels. The numbers live in the colony row and
 * in DataController; this class reads them again at each refresh and keeps no copy. A purchase
 * therefore changes the level first, has ssController recompute the income next, and redraws last.
 * Between clicks, update repeats the label refresh on a timer and closes the money warning. The
 * rest switches between inside and outside view and loads other scenes.
 */
#include "space/SpaceUIController.hpp"

#include <charconv>
#include <exception>

#include "decoration/LerpTo.hpp"
#include "launch/FloatingTextManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/ALMAXController.hpp"
#include "services/EventSinks.hpp"
#include "space/CashCollectController.hpp"
#include "space/DirectDestination.hpp"
#include "space/NPCSpawnController.hpp"
#include "space/Shuttle.hpp"
#include "space/SpaceSceneController.hpp"
#include "space/Stage.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/GameQueries.hpp"
#include "ui/PanelOpenClose.hpp"
#include "ui/SoundController.hpp"
#include "ui/UIController.hpp"

namespace {

void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

// "$" and the shortened amount. (Built by appending: GCC 12 warns wrongly about "$" + text.)
std::string money(double amount) {
    std::string text = "$";
    text += OtherUtilities::addCommaToValue(amount);
    return text;
}

void setActive(GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}

}  // namespace

int SpaceUIController::moduleIndex(const GameObject& module) { return moduleIndexOf(module.name()); }

int SpaceUIController::moduleIndexOf(std::string_view name) {
    const auto blank = name.find(' ');
    const std::string_view head = name.substr(0, blank);
    int value = -1;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    // The whole part before the blank must be a number of 0 or more: "12 (x)" gives 12, while
    // "12a", "-3" and an empty name give -1.
    if (head.empty() || ec != std::errc() || end != head.data() + head.size() || value < 0) return -1;
    return value;
}

void SpaceUIController::start() {
    updateModules();
    if (textManager) textManager->gameObject().setActive(true);
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->closeImmediately();
    if (directDestination) directDestination->initialiseDestinationGroup();
    updateSceneIconAndName();
    refreshLabels();
}

double SpaceUIController::getCurrentSceneIncomeValue() const {
    const auto* c = SpaceSceneController::currentColony();
    return c ? c->income.get() : 0.0;
}

int SpaceUIController::getSceneBuildingLevel() const {
    const auto* c = SpaceSceneController::currentColony();
    return c ? c->level.get() : 0;
}

void SpaceUIController::setSceneBuildingLevel(int level) {
    if (const auto* c = SpaceSceneController::currentColony()) c->level = level;
}

void SpaceUIController::buildModuleOnClick() {
    if (GameQueries::current().isTutorialScreenOn()) return;
    buildModule(false);
}

// No tutorial check here, unlike the paid click, so a free module can be granted while a tutorial
// screen is on.
void SpaceUIController::buildFreeModule() { buildModule(true); }

void SpaceUIController::buildModule(bool free) {
    if (!ssController) return;
    const int L = getSceneBuildingLevel();
    // At the limit nothing is charged, logged or redrawn.
    if (L >= maxModule) return;
    const double price = free ? 0.0 : ssController->getBuildSpaceModuleCost(L + 1);
    const auto stage = Stage::Instance ? Stage::Instance->type : Stage::StageType::Earth;
    bool hadCash = false;
    if (free || DataController::cash >= price) {
        if (!free) DataController::deductCash(price);
        const int level = std::min(L + 1, maxModule);
        // The level has to be stored before the next calls: the income formula and updateModules
        // both read it back from the row.
        setSceneBuildingLevel(level);
        ssController->updateIncomePerSecond();
        if (moduleParent && buildFX) {
            for (GameObject* module : moduleParent->children()) {
                // Module names count from 0, so reaching level 3 puts the effect on the module
                // named 2.
                if (moduleIndex(*module) == level - 1) instantiate(buildFX, module);
            }
        }
        if (shuttle) shuttle->startLoading();
        updateModules();
        if (upgradeFX && outsideUpgradeFXPoint) {
            instantiate(upgradeFX, outsideUpgradeFXPoint, outsideUpgradeFXPoint->transform().position());
        }
        // Levels 10, 20 and so on bring five gems, for free modules as well.
        if (level % 10 == 0) {
            if (CashCollectController::Instance) {
                CashCollectController::Instance->releaseGems(5);
            } else {
                // No pick-up to fly them: the treats are still the player's.
                CashCollectController::creditGems(5);
                Log::write("SpaceUIController : no cash pick-up to show the gems of module " +
                           TextFormat::toString(level));
            }
        }
        hadCash = true;
    } else {
        showNotEnoughMoneyPanel();
        EventSinks::toBothSocialFirst([&](EventLogController& sink) { sink.logModuleBuld_NoCash(stage); });
    }
    // Runs after both outcomes, so a refused purchase sends the no-cash event and then this one
    // with hadCash false.
    EventSinks::toBothSocialFirst([&](EventLogController& sink) { sink.logModuleBuilt(stage, hadCash); });
    SoundController::vibrate();
    refreshLabels();
}

void SpaceUIController::upgradeSSCoreOnClick() {
    if (GameQueries::current().isTutorialScreenOn()) return;
    if (!ssController) return;
    const int S = ssController->getColonySystemLevel();
    // The upgrade is priced by the current level, not the next: with base 100, growth 2 and S = 3
    // it costs 400 * 1.5 = 600. refreshLabels computes the price on the label the same way, so the
    // two must change together.
    const double price = ssController->getBuildSpaceModuleCost(S) * 1.5;
    if (DataController::cash >= price) {
        DataController::deductCash(price);
        ssController->setCoreLevel(S + 1);
        ssController->updateIncomePerSecond();
        if (upgradeFX && insideUpgradeFXPoint) {
            instantiate(upgradeFX, insideUpgradeFXPoint, insideUpgradeFXPoint->transform().position());
        }
    } else {
        showNotEnoughMoneyPanel();
        const auto stage = Stage::Instance ? Stage::Instance->type : Stage::StageType::Earth;
        EventSinks::toBothSocialFirst([&](EventLogController& sink) { sink.logCoreUpgrade_NoCash(stage); });
    }
    SoundController::vibrate();
    refreshLabels();
}

void SpaceUIController::updateModules() {
    if (!moduleParent) return;
    const int level = getSceneBuildingLevel();
    bool shown = false;
    for (GameObject* module : moduleParent->children()) {
        // Modules are switched on here and never off. A child without a number has index -1, which
        // is below even level 0, so it is shown from the start.
        if (moduleIndex(*module) < level && !module->activeSelf()) {
            module->setActive(true);
            shown = true;
        }
    }
    // New modules bring their floors: the visitors' walkable surfaces follow them.
    if (shown && NavMeshController::Instance) NavMeshController::Instance->bakeAll();
    setActive(zoomButton, level > 0);
    setText(currentModuleLevelLabel, level > 0 ? std::string("Lv ").append(TextFormat::toString(level)) : std::string("Start"));
    if (buildNewModuleCost) {
        buildNewModuleCost->text =
            level >= maxModule
                ? "MAX"
                : money(ssController ? ssController->getBuildSpaceModuleCost(level + 1) : 0.0);
    }
}

void SpaceUIController::refreshLabels() {
    setText(cashValueLabel, money(DataController::cash.get()));
    setText(HCValueLabel, TextFormat::toString(DataController::hardCurrency.get()));
    // Income is stored per second: 0.5 a second makes 43200 a day, before money() formats it.
    const std::string perDay = money(getCurrentSceneIncomeValue() * 60 * 60 * 24);
    setText(incomeValueLabel_Outside, perDay);
    setText(incomeValueLabel_Inside, perDay);
    const int S = ssController ? ssController->getColonySystemLevel() : 0;
    setText(coreEffect, std::string("+").append(TextFormat::toString(S)).append("%"));
    setText(upgradeCoreCost,
            money((ssController ? ssController->getBuildSpaceModuleCost(S) : 0.0) * 1.5));
    setText(offlineEarningLabel, money(DataController::getTotalOfflineEarning_PerDay()));
}

void SpaceUIController::update(float dt) {
    // Time past the interval is dropped at the reset, so refreshes on this timer are at least an
    // interval apart.
    if (UIUpdateDT + dt > UIUPdateInterval) {
        refreshLabels();
        UIUpdateDT = 0;
    } else {
        UIUpdateDT += dt;
    }
    // closeNotEnoughMoneyPanel zeroes the count, so the panel is closed once and then left alone.
    if (closeNEMPCountDown > 0) {
        closeNEMPCountDown -= dt;
        if (closeNEMPCountDown <= 0) closeNotEnoughMoneyPanel();
    }
}

void SpaceUIController::showNotEnoughMoneyPanel() {
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->open();
    // A second refused purchase starts the three seconds again instead of adding to them.
    closeNEMPCountDown = 3;
}

void SpaceUIController::closeNotEnoughMoneyPanel() {
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->close();
    closeNEMPCountDown = 0;
}

void SpaceUIController::updateSceneIconAndName() {
    // Both icon lists are cleared before the colony is looked up, so a scene without one shows no
    // icon.
    for (auto* list : {&currentSceneIcons, &currentSceneIcons_Inside}) {
        for (GameObject* icon : *list) setActive(icon, false);
    }
    const auto* c = SpaceSceneController::currentColony();
    if (!c) return;
    // The scene builds one icon per colony, in the table's order.
    const auto index = static_cast<size_t>(c - ColonyTable::all().data());
    // The index is the row's distance from the table's start, which holds only while
    // currentColony() points into the array behind all(). A list shorter than the table shows no
    // icon for the later colonies.
    for (auto* list : {&currentSceneIcons, &currentSceneIcons_Inside}) {
        if (index < list->size()) setActive((*list)[index], true);
    }
    setText(sceneName_1, std::string(c->displayName) + ":");
    setText(sceneName_2, std::string(c->shortTitle));
    setText(spaceSystemName, std::string(c->systemName));
}

void SpaceUIController::moveView(GameObject* cameraTarget, bool inside) {
    if (mainCameraLerpTo) mainCameraLerpTo->target = cameraTarget;
    if (inside) showInsideUI();
    else showOutsideUI();
    // Clears the upgrade effects left under both points, so none carries over into the new view.
    destroyAllVFX();
}

void SpaceUIController::moveInsideSpaceStation() {
    if (GameQueries::current().isTutorialScreenOn()) return;
    moveView(spaceStationCameraPosition, true);
}

// Leaving is allowed during a tutorial screen; only entering is held back.
void SpaceUIController::moveOutsideSpaceStation() { moveView(spaceCameraPosition, false); }

void SpaceUIController::showInsideUI() {
    setActive(insideUIPanel, true);
    setActive(outsideUIPanel, false);
}

void SpaceUIController::showOutsideUI() {
    setActive(outsideUIPanel, true);
    setActive(insideUIPanel, false);
}

void SpaceUIController::hideAll() {
    setActive(outsideUIPanel, false);
    setActive(insideUIPanel, false);
}

void SpaceUIController::destroyAllVFX() {
    // Whatever hangs under the two points is destroyed, so nothing permanent may be parented to
    // them.
    for (GameObject* point : {insideUpgradeFXPoint, outsideUpgradeFXPoint}) {
        if (!point) continue;
        for (GameObject* child : point->children()) destroy(child);
    }
}

void SpaceUIController::continueButtonOnClick() { LoadingSceneController::LoadScene("SpaceStation"); }

void SpaceUIController::backToEarnButtonOnClick() {
    // During a tutorial screen neither the ad nor the scene change happens.
    if (GameQueries::current().isTutorialScreenOn()) return;
    if (ALMAXController::Instance) ALMAXController::Instance->showInterstitialAd();
    SoundController::vibrate();
    LoadingSceneController::LoadScene("Earth");
}

void SpaceUIController::logOnClick() {
    // The offline controller's log screen is for developer builds only.
    if (UIController::consoleEnabled() && showOfflineLog) showOfflineLog();
}

void SpaceUIController::debugHideAllSpaceUI() {
    // Works only with the console enabled, and nothing in this class turns the UI on again
    // afterwards.
    if (UIController::consoleEnabled() && spaceUI) spaceUI->setActive(false);
}
