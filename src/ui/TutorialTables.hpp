#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Vec.hpp"

class AssetFile;

// What a tutorial panel waits for before it may show.
enum class RequiredScreen {
    none = 0,
    inGameUI = 1,
    upgradeUI = 2,
    spaceScene_Outside = 3,
    spaceScene_Inside = 4,
    levelUpUI = 5,
    inGameUI_OnLv2 = 6,
    inGameUI_HaveSS = 7,
    inGameUI_Have5Billion = 8,
    upgradeUI_Have2Billion = 9,
    spaceStationLevel3 = 10,
    inGameUI_OnLv4 = 11,
    specialFuelUI = 12,
    launched_1_sec = 13,
    spaceStationUFOAppear = 14,
    levelUpUI_Lv8 = 15,
    inGameUI_OnLv8 = 16,
    timeTravelUI = 17,
    levelUpUI_Lv4 = 18,
};

// What runs just before a panel shows.
enum class SpecialFunctions {
    none = 0,
    forceSpecialFuelIconShake = 1,
    forceSpecialFuelIconStop = 2,
    giveFreeFill = 3,
    clearFreeFill = 4,
    pauseUFO = 5,
    enable_RVx5_FREE = 6,
};

// The button a panel carries: Next, or the action the panel teaches.
enum class TutorialButton {
    next,
    sf_LaunchTutorialOnClick,
    sf_UpgradeOnClick,
    sf_SpeedUpgradeOnClick,
    sf_FuelUpgradeOnClick,
    sf_OfflineEarningUpgradeOnClick,
    sf_BuildSSModuleOnClick,
    sf_SpecialFuelOnClick,
    sf_FreeFillOnClick,
    sf_CloseSpecialFuelUI,
    sf_ClickUFO,
    sf_RVx5_Free_OnClick,
};

// Names as the tables spell them ("inGameUI_OnLv2", "giveFreeFill", "sf_UpgradeOnClick";
// "tutorialNextButtonOnClick" for Next).
const char* nameOf(RequiredScreen r);
const char* nameOf(SpecialFunctions f);
const char* nameOf(TutorialButton b);

// One row of a scene's panel table. An empty row holds a place in the list and never shows.
struct TutorialPanelSpec {
    bool empty = true;
    int id = 0;
    std::string name;     // the panel object's name: the id, a blank and this ("12 Upgrade intro")
    std::string title;
    std::string text;
    std::string caption;  // the button's caption
    int stepID = 0;
    bool isFinishTutorial = false;
    RequiredScreen requirement = RequiredScreen::none;
    SpecialFunctions action = SpecialFunctions::none;
    bool hideAllOtherUIs = false;
    TutorialButton button = TutorialButton::next;
    Vec2 position{0, 0};  // the card's centre on the canvas

    std::string objectName() const;
};

struct TutorialTable {
    int initialTutorialFinishMilestone = 0;
    std::vector<TutorialPanelSpec> panels;
};

// The tutorial's panel tables of every scene (assets/tutorial.json), checked as they load:
// known conditions, actions and buttons, texts present, ids positive and unique across all
// scenes, the milestone inside its table. A bad table is an AssetError naming the key.
class TutorialTables {
public:
    static const TutorialTables& get();  // read once per run, through the run's asset loader
    static TutorialTables fromAsset(const AssetFile& file);

    const TutorialTable* forScene(const std::string& sceneName) const;  // nullptr: no tutorial there
    // The ids of every panel of every scene, in table order, scene by scene.
    std::vector<int> allIds() const;

    std::string fileName;
    std::map<std::string, TutorialTable> tables;
};
