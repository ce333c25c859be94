/*
 * Shows tutorial panels one at a time as the game reaches the state each one waits for. update()
 * calls check() at intervals; check() takes the first unshown panel whose condition holds, runs
 * its special function and passes its index to showTutorialPanel(), which records it as shown. A
 * panel's button comes back through press(), whose handlers hide the panels before acting. Panels,
 * requirements, functions and steps are parallel lists joined by index, while the saved record of
 * shown panels uses the id in the panel's name. The scene is reached only through links, which may
 * be unset.
 */
#include "ui/UIController_Tutorial.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/EventSinks.hpp"
#include "state/DataController.hpp"

namespace {

// An unset question counts as no, so a condition whose screen is not wired never holds and its
// panel waits.
bool ask(const std::function<bool()>& question) { return question && question(); }

void run(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void UIController_Tutorial::awake() { publish(); }

void UIController_Tutorial::update(float dt) {
    checkDT += dt;
    // The time beyond the interval is dropped at the reset, so a long frame leads to one check and
    // not to several in a row.
    if (checkInterval < checkDT) {
        check();
        checkDT = 0;
    }
}

// The id is the number before the first space: "12 Launch" and "12" both give 12. "12a", a leading
// space or a number too large for an int give -1. A negative number is returned as it stands, and
// callers treat anything below zero as no id.
int UIController_Tutorial::panelIdOf(const std::string& objectName) {
    const std::string_view name = objectName;
    const std::string_view head = name.substr(0, name.find(' '));
    if (head.empty()) return -1;
    int id = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), id);
    // The end pointer must reach the end of the word, because from_chars accepts "12a" as 12 and
    // stops at the letter.
    if (ec != std::errc() || end != head.data() + head.size()) return -1;
    return id;
}

// The panel list may hold null entries, so a valid index alone is not enough to use a panel.
bool UIController_Tutorial::isPanel(size_t index) const { return index < tutorialPanels.size() && tutorialPanels[index]; }

int UIController_Tutorial::panelId(size_t index) const {
    if (!isPanel(index)) return -1;
    const int id = panelIdOf(tutorialPanels[index]->name());
    if (id < 0) {
        // The scene builder names every panel after its id; a panel without one never shows.
        if (reportedBadName_.size() < tutorialPanels.size()) reportedBadName_.resize(tutorialPanels.size(), false);
        // Both the id cache and showTutorialPanel() ask for ids, so a flag for each index keeps a
        // bad name to one log line.
        if (!reportedBadName_[index]) {
            reportedBadName_[index] = true;
            Log::write("UIController_Tutorial : panel '" + tutorialPanels[index]->name() + "' has no id, never shown");
        }
    }
    return id;
}

bool UIController_Tutorial::isTutorialScreenOn() const {
    return std::any_of(tutorialPanels.begin(), tutorialPanels.end(),
                       [](const GameObject* panel) { return panel && panel->activeSelf(); });
}

void UIController_Tutorial::hideAll() {
    for (GameObject* panel : tutorialPanels) {
        if (panel) panel->setActive(false);
    }
}

// Conditions join a question to the scene with saved progress. Where a level is compared with ==,
// the panel has its chance only during that level: at level 3 the level 2 panel no longer comes
// up. Those compared with > stay open from that level on.
bool UIController_Tutorial::conditionHolds(RequiredScreen requirement) const {
    const int level = DataController::level;
    switch (requirement) {
        case RequiredScreen::none: return true;
        case RequiredScreen::inGameUI: return ask(links.inGameUIOn);
        case RequiredScreen::upgradeUI: return ask(links.upgradeUIOn);
        case RequiredScreen::spaceScene_Outside: return ask(links.outsidePanelOn);
        case RequiredScreen::spaceScene_Inside: return ask(links.insidePanelOn);
        case RequiredScreen::levelUpUI: return ask(links.levelUpUIOn);
        case RequiredScreen::inGameUI_OnLv2: return ask(links.inGameUIOn) && level == 2;
        case RequiredScreen::inGameUI_HaveSS:
            return ask(links.inGameUIOn) && DataController::reachedSpace && DataController::spaceStationLevel > 0;
        // The bound is included, so exactly 5000000000 is enough.
        case RequiredScreen::inGameUI_Have5Billion: return ask(links.inGameUIOn) && DataController::cash >= 5000000000.0;
        case RequiredScreen::upgradeUI_Have2Billion: return ask(links.upgradeUIOn) && DataController::cash >= 2000000000.0;
        case RequiredScreen::spaceStationLevel3: return ask(links.outsidePanelOn) && DataController::spaceStationLevel > 2;
        case RequiredScreen::inGameUI_OnLv4: return ask(links.inGameUIOn) && level == 4;
        case RequiredScreen::specialFuelUI: return ask(links.specialFuelUIOn);
        case RequiredScreen::launched_1_sec:
            // The reserve must hold something, since this moment in the flight is of use only
            // while a boost can be spent.
            return ask(links.inGameUIOn) && ask(links.launchedOverOneSecond) && DataController::specialFuelReserve > 0;
        case RequiredScreen::spaceStationUFOAppear: return ask(links.ufoFarIn) && DataController::spaceStationLevel > 1;
        // More than 7 means level 8 and above, unlike the in-game condition for level 8, which
        // needs exactly 8.
        case RequiredScreen::levelUpUI_Lv8: return ask(links.levelUpUIOn) && level > 7;
        case RequiredScreen::inGameUI_OnLv8: return ask(links.inGameUIOn) && level == 8;
        case RequiredScreen::timeTravelUI: return ask(links.timeTravelUIOn);
        case RequiredScreen::levelUpUI_Lv4: return ask(links.levelUpUIOn) && level > 3;
    }
    // Reached only by a value that no case names; such a panel is held back.
    return false;
}

// Gives the indices, not the ids, of panels still to be shown, in list order. The result is
// rebuilt when the panel list or the saved shown ids differ from the copies kept here. With panel
// ids 1, 2, 3 and shown ids 1, 2 it holds the single index 2. The reference stays valid, but its
// contents change with the next rebuild.
const std::vector<size_t>& UIController_Tutorial::unshownPanels() {
    // Several times a second over some sixty panels, nearly all of them shown long ago.
    bool changed = !unshownKnown_;
    if (idsOf_ != tutorialPanels) {
        idsOf_ = tutorialPanels;
        panelIds_.clear();
        // An entry is added even for a null or badly named panel, as -1, so positions here match
        // those in tutorialPanels.
        for (size_t i = 0; i < tutorialPanels.size(); ++i) panelIds_.push_back(panelId(i));
        changed = true;
    }
    const std::vector<int>& shown = DataController::tutorialShownIds();
    // A changed panel list forces the rebuild even when the shown ids are the same, because the
    // old indices may point at other panels.
    if (changed || shown != unshownFor_) {
        unshownFor_ = shown;
        unshown_.clear();
        for (size_t i = 0; i < panelIds_.size(); ++i) {
            const int id = panelIds_[i];
            // The binary search relies on the shown ids being in ascending order; unsorted ids
            // could make a shown panel count as unshown.
            if (id >= 0 && !std::binary_search(shown.begin(), shown.end(), id)) unshown_.push_back(i);
        }
        unshownKnown_ = true;
    }
    return unshown_;
}

// Shows at most one panel per call, and list order decides which when several conditions hold. It
// stays back while a daily reward, offline pay or another panel is on screen.
void UIController_Tutorial::check() {
    if (ask(links.dailyRewardUIOn) || ask(links.offlineEarningUIOn) || isTutorialScreenOn()) return;
    for (const size_t i : unshownPanels()) {
        const RequiredScreen requirement =
            i < tutorialPanelRequirements.size() ? tutorialPanelRequirements[i] : RequiredScreen(-1);
        if (!conditionHolds(requirement)) continue;
        const SpecialFunctions function = i < panelShowFunctions.size() ? panelShowFunctions[i] : SpecialFunctions::none;
        // The function runs before the panel appears, so a free fill, for instance, is already
        // granted when the player reads about it.
        if (function != SpecialFunctions::none) callSpecialFunction(function);
        showTutorialPanel(static_cast<int>(i));
        return;
    }
}

void UIController_Tutorial::callSpecialFunction(SpecialFunctions function) {
    switch (function) {
        case SpecialFunctions::none: break;
        case SpecialFunctions::forceSpecialFuelIconShake: sf_SpecialFuelIconShake(true); break;
        case SpecialFunctions::forceSpecialFuelIconStop:
            sf_SpecialFuelIconShake(false);
            // Saved along with the stop, so other code can tell that this part of the tutorial is
            // done.
            DataController::SpecialFuelRVTutorialDone = true;
            break;
        case SpecialFunctions::giveFreeFill: DataController::specialFuelFreeFill = 1; break;
        case SpecialFunctions::clearFreeFill: DataController::specialFuelFreeFill = 0; break;
        case SpecialFunctions::pauseUFO: run(links.ufoStop); break;
        case SpecialFunctions::enable_RVx5_FREE: run(links.enableRVx5Free); break;
    }
}

// Skips the tutorial by marking the ids of all tables and then raising the progress value. If the
// tables throw, the error is logged and the marks made up to then remain.
void UIController_Tutorial::markAllShown() {
    try {
        const TutorialTables& tables = TutorialTables::get();
        for (int id : tables.allIds()) DataController::setTutorialShown(id);
        if (const TutorialTable* earth = tables.forScene("Earth"); earth && !earth->panels.empty()) {
            // Progress is a panel index, so it ends at size minus one: a table of 12 panels gives
            // 11. It is only ever raised here, as in showTutorialPanel().
            const int last = static_cast<int>(earth->panels.size()) - 1;
            if (last > DataController::latestTutorialFinishedID) DataController::latestTutorialFinishedID = last;
        }
    } catch (const std::exception& e) {
        Log::write(std::string("UIController_Tutorial : the tutorial could not be skipped: ") + e.what());
    }
}

// The argument is an index, so this is the second entry of the list. It skips the condition and
// the shown record that check() would look at.
void UIController_Tutorial::showIntro() { showTutorialPanel(1); }

// Shows the panel without testing its condition, so callers decide when. An index out of range, a
// null panel or a name without an id leaves everything unchanged.
void UIController_Tutorial::showTutorialPanel(int index) {
    if (index < 0 || !isPanel(static_cast<size_t>(index))) return;
    const auto i = static_cast<size_t>(index);
    const int id = panelId(i);
    // Without an id the panel could not be recorded as shown and would come back on later checks.
    if (id < 0) return;
    if (i < hideAllOtherUIs.size() && hideAllOtherUIs[i]) run(links.hideAllUIs);
    tutorialPanels[i]->setActive(true);
    DataController::setTutorialShown(id);
    // Kept for the next button, which uses it to find the screen to return to once this panel is
    // gone.
    lastShownScreenType = i < tutorialPanelRequirements.size() ? tutorialPanelRequirements[i] : RequiredScreen::none;
    // Progress only goes forward: a scene whose table starts again at a low index must not
    // undo the initial tutorial of another (offline pay and daily rewards wait for it).
    if (index > DataController::latestTutorialFinishedID) DataController::latestTutorialFinishedID = index;

    // A missing or zero step sends no event. Step 3 is logged as "3" with the name "step_3".
    const int step = i < stepIDs.size() ? stepIDs[i] : 0;
    if (step > 0) {
        const std::string s = TextFormat::toString(step);
        EventSinks::toBoth([&](EventLogController& sink) { sink.logTutorial(s, "step_" + s, "false", s); });
    }
    if (i < isFinishTutorial.size() && isFinishTutorial[i]) {
        EventSinks::toBoth([](EventLogController& sink) { sink.logCompletedTutorial(); });
    }
}

// The panels must be hidden first, since check() does nothing while one is on. If check() then
// opens a following panel, the player stays in the tutorial; otherwise the screen the last panel
// belonged to is brought back.
void UIController_Tutorial::tutorialNextButtonOnClick() {
    hideAll();
    check();
    if (isTutorialScreenOn()) return;
    switch (lastShownScreenType) {
        case RequiredScreen::none:
        case RequiredScreen::inGameUI: run(links.showInGameUI); break;
        case RequiredScreen::upgradeUI:
            run(links.showUpgradeUI);
            run(links.enterUpgradeView);
            break;
        case RequiredScreen::spaceScene_Outside: run(links.showOutsidePanel); break;
        case RequiredScreen::spaceScene_Inside: run(links.showInsidePanel); break;
        // The remaining requirements, such as inGameUI_OnLv2, have no screen to bring back, so
        // only the panel disappears.
        default: break;
    }
}

bool UIController_Tutorial::isInitialTutorialFinished() const {
    // Progress rises when a panel is shown, not when it is closed, so this turns true as soon as
    // the milestone panel appears.
    return DataController::latestTutorialFinishedID >= initialTutorialFinishMilestone;
}

// True when an active panel has a requirement other than inGameUI_OnLv2, so the level 2 panel is
// the one that leaves the upgrade visible. A panel without a listed requirement counts as none and
// hides it.
bool UIController_Tutorial::shouldHideUpgrade() const {
    for (size_t i = 0; i < tutorialPanels.size(); ++i) {
        if (!tutorialPanels[i] || !tutorialPanels[i]->activeSelf()) continue;
        const RequiredScreen r = i < tutorialPanelRequirements.size() ? tutorialPanelRequirements[i] : RequiredScreen::none;
        if (r != RequiredScreen::inGameUI_OnLv2) return true;
    }
    return false;
}

void UIController_Tutorial::sf_SpecialFuelIconShake(bool shouldShake) {
    if (links.specialFuelIconShake) links.specialFuelIconShake(shouldShake);
}

void UIController_Tutorial::sf_LaunchTutorialOnClick() {
    hideAll();
    // The in-game screen is brought up before the launch, so the flight starts with it showing.
    run(links.showInGameUI);
    run(links.launch);
}

void UIController_Tutorial::sf_UpgradeOnClick() {
    hideAll();
    run(links.showUpgradeUI);
}

// The free upgrades and the free module are given as such: nothing is paid, so a buy that
// would refuse cannot leave its price behind as cash.
void UIController_Tutorial::sf_SpeedUpgradeOnClick() {
    hideAll();
    run(links.freeSpeedUpgrade);
}

void UIController_Tutorial::sf_FuelUpgradeOnClick() {
    hideAll();
    run(links.freeSiloUpgrade);
}

void UIController_Tutorial::sf_OfflineEarningUpgradeOnClick() {
    hideAll();
    run(links.freeOfflineEarningUpgrade);
}

void UIController_Tutorial::sf_BuildSSModuleOnClick() {
    hideAll();
    run(links.freeModule);
}

void UIController_Tutorial::sf_SpecialFuelOnClick() {
    hideAll();
    run(links.specialFuelButton);
}

void UIController_Tutorial::sf_FreeFillOnClick() {
    hideAll();
    // The fill goes straight into the reserve, so the screen has to be refreshed afterwards to
    // show the new amount.
    DataController::specialFuelReserve = DataController::specialFuelReserve + 1;
    run(links.refreshSpecialFuelUI);
}

void UIController_Tutorial::sf_CloseSpecialFuelUI() {
    hideAll();
    run(links.closeSpecialFuelUI);
}

void UIController_Tutorial::sf_ClickUFO() {
    hideAll();
    run(links.ufoCollect);
}

void UIController_Tutorial::sf_RVx5_Free_OnClick() {
    hideAll();
    run(links.payRVx5Free);
}

// The single entry for panel buttons, turning the button value into its handler. A new button
// value needs a case here and in missingLinkFor(), or pressing it does nothing.
void UIController_Tutorial::press(TutorialButton button) {
    switch (button) {
        case TutorialButton::next: tutorialNextButtonOnClick(); break;
        case TutorialButton::sf_LaunchTutorialOnClick: sf_LaunchTutorialOnClick(); break;
        case TutorialButton::sf_UpgradeOnClick: sf_UpgradeOnClick(); break;
        case TutorialButton::sf_SpeedUpgradeOnClick: sf_SpeedUpgradeOnClick(); break;
        case TutorialButton::sf_FuelUpgradeOnClick: sf_FuelUpgradeOnClick(); break;
        case TutorialButton::sf_OfflineEarningUpgradeOnClick: sf_OfflineEarningUpgradeOnClick(); break;
        case TutorialButton::sf_BuildSSModuleOnClick: sf_BuildSSModuleOnClick(); break;
        case TutorialButton::sf_SpecialFuelOnClick: sf_SpecialFuelOnClick(); break;
        case TutorialButton::sf_FreeFillOnClick: sf_FreeFillOnClick(); break;
        case TutorialButton::sf_CloseSpecialFuelUI: sf_CloseSpecialFuelUI(); break;
        case TutorialButton::sf_ClickUFO: sf_ClickUFO(); break;
        case TutorialButton::sf_RVx5_Free_OnClick: sf_RVx5_Free_OnClick(); break;
    }
}

// Names what the scene has not wired for a condition; an empty result means nothing is lacking.
// The cases must follow the links that conditionHolds() asks, or a panel that can never show would
// be reported as complete.
std::string UIController_Tutorial::missingLinkFor(RequiredScreen r) const {
    const SceneLinks& l = links;
    switch (r) {
        case RequiredScreen::none: return {};
        case RequiredScreen::inGameUI:
        case RequiredScreen::inGameUI_OnLv2:
        case RequiredScreen::inGameUI_HaveSS:
        case RequiredScreen::inGameUI_Have5Billion:
        case RequiredScreen::inGameUI_OnLv4:
        case RequiredScreen::inGameUI_OnLv8: return l.inGameUIOn ? "" : "the in-game screen";
        case RequiredScreen::upgradeUI:
        case RequiredScreen::upgradeUI_Have2Billion: return l.upgradeUIOn ? "" : "the upgrade screen";
        case RequiredScreen::spaceScene_Outside:
        case RequiredScreen::spaceStationLevel3: return l.outsidePanelOn ? "" : "the colony's outside panel";
        case RequiredScreen::spaceScene_Inside: return l.insidePanelOn ? "" : "the colony's inside panel";
        case RequiredScreen::levelUpUI:
        case RequiredScreen::levelUpUI_Lv8:
        case RequiredScreen::levelUpUI_Lv4: return l.levelUpUIOn ? "" : "the level-up screen";
        case RequiredScreen::specialFuelUI: return l.specialFuelUIOn ? "" : "the special-fuel screen";
        case RequiredScreen::launched_1_sec:
            // Both links are needed, because conditionHolds() asks both and either one unset makes
            // the condition false.
            return l.inGameUIOn && l.launchedOverOneSecond ? "" : "the in-game screen and a rocket";
        case RequiredScreen::spaceStationUFOAppear: return l.ufoFarIn ? "" : "the saucer";
        case RequiredScreen::timeTravelUI: return l.timeTravelUIOn ? "" : "the time-travel screen";
    }
    // A value no case names gets a non-empty answer, so it is reported as lacking and not taken
    // for complete.
    return "a known condition";
}

std::string UIController_Tutorial::missingLinkFor(SpecialFunctions f) const {
    switch (f) {
        case SpecialFunctions::forceSpecialFuelIconShake:
        case SpecialFunctions::forceSpecialFuelIconStop:
            return links.specialFuelIconShake ? "" : "the special-fuel button";
        case SpecialFunctions::pauseUFO: return links.ufoStop ? "" : "the saucer";
        case SpecialFunctions::enable_RVx5_FREE: return links.enableRVx5Free ? "" : "the time-travel screen";
        // The free-fill functions change only saved data, so they need no link.
        default: return {};
    }
}

std::string UIController_Tutorial::missingLinkFor(TutorialButton b) const {
    const SceneLinks& l = links;
    switch (b) {
        case TutorialButton::next: return {};
        // The handler runs both links, so one alone is not enough.
        case TutorialButton::sf_LaunchTutorialOnClick: return l.launch && l.showInGameUI ? "" : "the launch button";
        case TutorialButton::sf_UpgradeOnClick: return l.showUpgradeUI ? "" : "the upgrade screen";
        case TutorialButton::sf_SpeedUpgradeOnClick: return l.freeSpeedUpgrade ? "" : "the upgrade screen";
        case TutorialButton::sf_FuelUpgradeOnClick: return l.freeSiloUpgrade ? "" : "the upgrade screen";
        case TutorialButton::sf_OfflineEarningUpgradeOnClick: return l.freeOfflineEarningUpgrade ? "" : "the upgrade screen";
        case TutorialButton::sf_BuildSSModuleOnClick: return l.freeModule ? "" : "the colony's build button";
        case TutorialButton::sf_SpecialFuelOnClick: return l.specialFuelButton ? "" : "the special-fuel button";
        // The fill itself works without a link; what is checked is the refresh that makes it
        // visible.
        case TutorialButton::sf_FreeFillOnClick: return l.refreshSpecialFuelUI ? "" : "the special-fuel screen";
        case TutorialButton::sf_CloseSpecialFuelUI: return l.closeSpecialFuelUI ? "" : "the special-fuel screen";
        case TutorialButton::sf_ClickUFO: return l.ufoCollect ? "" : "the saucer";
        case TutorialButton::sf_RVx5_Free_OnClick: return l.payRVx5Free ? "" : "the time-travel screen";
    }
    return "a known button";
}
