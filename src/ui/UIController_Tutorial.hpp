#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "ui/TutorialTables.hpp"

class GameObject;

// The data-driven tutorial of one scene: a table of panels, each shown once per game
// when its condition holds. Panels either close with Next or perform the action they
// teach (the sf_ operations). While any panel shows, most of the game's buttons do
// nothing (they ask isTutorialScreenOn first).
class UIController_Tutorial : public Component, public Published<UIController_Tutorial> {
public:
    // Parallel lists: entry i of each describes panel i. A null panel is an empty place.
    int initialTutorialFinishMilestone = 0;
    std::vector<GameObject*> tutorialPanels;
    std::vector<int> stepIDs;
    std::vector<bool> isFinishTutorial;
    std::vector<RequiredScreen> tutorialPanelRequirements;
    std::vector<SpecialFunctions> panelShowFunctions;
    std::vector<bool> hideAllOtherUIs;

    // What the panels look at and act on in this scene. A link left empty means the scene
    // has no such thing: a condition on it never holds and an action on it does nothing
    // (the scene builder checks its table against what it wired, see missingLinkFor).
    struct SceneLinks {
        // Screens the conditions look at.
        std::function<bool()> inGameUIOn, upgradeUIOn, levelUpUIOn, outsidePanelOn, insidePanelOn, specialFuelUIOn,
            timeTravelUIOn;
        // Screens the check waits for to close.
        std::function<bool()> dailyRewardUIOn, offlineEarningUIOn;
        std::function<bool()> launchedOverOneSecond;  // the rocket has launched and flown over a second
        std::function<bool()> ufoFarIn;                // the saucer exists, its local depth above 240
        // Screens to return to after Next.
        std::function<void()> hideAllUIs, showInGameUI, showUpgradeUI, enterUpgradeView, showOutsidePanel,
            showInsidePanel;
        // What the panels' buttons and actions do.
        std::function<void()> launch;
        std::function<void()> freeSpeedUpgrade, freeSiloUpgrade, freeOfflineEarningUpgrade, freeModule;
        std::function<void()> specialFuelButton, refreshSpecialFuelUI, closeSpecialFuelUI;
        std::function<void(bool)> specialFuelIconShake;
        std::function<void()> ufoStop, ufoCollect;
        std::function<void()> enableRVx5Free, payRVx5Free;
    };
    SceneLinks links;

    void awake() override;
    void update(float dt) override;

    bool isTutorialScreenOn() const;
    void hideAll();
    void check();
    void showIntro();
    void tutorialNextButtonOnClick();
    bool isInitialTutorialFinished() const;
    bool shouldHideUpgrade() const;
    void sf_SpecialFuelIconShake(bool shouldShake);

    // Panel buttons: each hides the panels, then does what the panel teaches.
    void sf_LaunchTutorialOnClick();
    void sf_UpgradeOnClick();
    void sf_SpeedUpgradeOnClick();
    void sf_FuelUpgradeOnClick();
    void sf_OfflineEarningUpgradeOnClick();
    void sf_BuildSSModuleOnClick();
    void sf_SpecialFuelOnClick();
    void sf_FreeFillOnClick();
    void sf_CloseSpecialFuelUI();
    void sf_ClickUFO();
    void sf_RVx5_Free_OnClick();
    void press(TutorialButton button);  // the operation the button names

    // Whether the condition holds now (public for the scene's checks and tests).
    bool conditionHolds(RequiredScreen requirement) const;

    // What this scene's links lack for the condition, action or button: the name of the
    // missing link, or empty when they have everything it needs.
    std::string missingLinkFor(RequiredScreen requirement) const;
    std::string missingLinkFor(SpecialFunctions function) const;
    std::string missingLinkFor(TutorialButton button) const;

    // The id a panel's object name starts with; nullopt-like -1 for an empty entry or a
    // name that does not start with an integer.
    static int panelIdOf(const std::string& objectName);

    // A game started past its introduction: every panel of every scene counts as shown and
    // the initial tutorial as finished.
    static void markAllShown();

    // Called by the launch scene for a new game: the first panel.
    void showTutorialPanel(int index);

private:
    void callSpecialFunction(SpecialFunctions function);
    bool isPanel(size_t index) const;
    int panelId(size_t index) const;
    // The panels check() may show, in table order: those with an id that is not shown yet.
    // Worked out again when the table or the shown ids change; a panel's id is read from its
    // name when it joins the table (the builders name each panel once).
    const std::vector<size_t>& unshownPanels();

    float checkDT = 0.99f;
    float checkInterval = 0.1f;
    RequiredScreen lastShownScreenType = RequiredScreen::none;
    mutable std::vector<bool> reportedBadName_;
    std::vector<GameObject*> idsOf_;  // the table panelIds_ was read from
    std::vector<int> panelIds_;
    std::vector<int> unshownFor_;  // the shown ids unshown_ was worked out from
    std::vector<size_t> unshown_;
    bool unshownKnown_ = false;
};
