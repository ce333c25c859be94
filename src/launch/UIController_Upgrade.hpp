#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/RewardContinuations.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Published.hpp"

class Bar;
class CameraLerp;
class Label;
class NoMoneyChangeColour;
class PanelOpenClose;
class Sprite;

// What the upgrade screen sells.
enum class UpgradeType { silo = 0, speed = 1, offlineEarning = 2, rocketBase = 3 };

// One upgrade's row on the upgrade screen.
struct UpgradeRow {
    Label* stat = nullptr;                        // the upgrade's value ("12.0L", "+3%")
    Label* priceLabel = nullptr;                  // the price on its cash button
    NoMoneyChangeColour* priceColour = nullptr;   // colours the cash button by the cash
    Label* skill = nullptr;                       // the skill tier's name
    Sprite* skillBG = nullptr;                    // coloured by the skill tier
    Bar* bar = nullptr;                           // upgrades bought, of 200
    GameObject* description = nullptr;            // the explanation its button toggles
    GameObject* fxPoint = nullptr;                // where a cash purchase's effect appears
};

// The upgrade screen: the cash, the three upgrades (silo, speed, offline
// earning) with their prices, skill tiers and bars, the next launch base, the
// daily incomes and the progress toward the destinations. Cash buys an
// upgrade; the purchase that would reach the next skill tier is offered only
// for a watched video. Buying a bigger base reloads the launch scene on it;
// pressing its button without the cash glides the camera over to preview it.
class UIController_Upgrade : public Component, public Published<UIController_Upgrade> {
public:
    GameObject* upgradeUI = nullptr;  // the screen; the refresh runs only while it is active

    // The silo, speed and offline-earning rows, index by UpgradeType. The names below are
    // the rows' parts under the names the scene's configuration uses.
    std::array<UpgradeRow, 3> rows;
    UpgradeRow& row(UpgradeType type) { return rows.at(static_cast<size_t>(type)); }

    Label*& upgradeSilo = rows[0].stat;
    Label*& upgradeSpeed = rows[1].stat;
    Label*& upgradeOfflineEarn = rows[2].stat;
    Label*& siloUpgradeButtonLabel = rows[0].priceLabel;
    Label*& speedUpgradeButtonLabel = rows[1].priceLabel;
    Label*& offlineEarnUpgradeButtonLabel = rows[2].priceLabel;
    NoMoneyChangeColour*& siloBtnColorChange = rows[0].priceColour;
    NoMoneyChangeColour*& speedBtnColorChange = rows[1].priceColour;
    NoMoneyChangeColour*& offlineEarnBtnColorChange = rows[2].priceColour;
    Label*& fuelSkill = rows[0].skill;
    Label*& speedSkill = rows[1].skill;
    Label*& offlineSkill = rows[2].skill;
    Sprite*& fuelSkillBG = rows[0].skillBG;
    Sprite*& speedSkillBG = rows[1].skillBG;
    Sprite*& offlineSkillBG = rows[2].skillBG;
    Bar*& fuelUpgradeBar = rows[0].bar;
    Bar*& speedUpgradeBar = rows[1].bar;
    Bar*& offlineEarningUpgradeBar = rows[2].bar;
    GameObject*& fuelDescription = rows[0].description;
    GameObject*& speedDescription = rows[1].description;
    GameObject*& offlineEarningDescription = rows[2].description;
    GameObject*& fuelFxPoint = rows[0].fxPoint;
    GameObject*& spdFxPoint = rows[1].fxPoint;
    GameObject*& offlineFxPoint = rows[2].fxPoint;

    Label* upgradeCash = nullptr;
    Label* baseUpgradeButtonLabel = nullptr;
    GameObject* baseUpgradeButton = nullptr;  // hidden once the big base is owned

    PanelOpenClose* upgradeConfirmationPanel = nullptr;
    Label* upgradeConfirmationLabel = nullptr;
    float upgradeConfirmationCloseCooldown = 0;  // seconds until the panel closes by itself
    float uCCCDelay = 3;                         // how long the panel stays open

    Label* totalDailyIncomeLabel = nullptr;
    Label* baseIncomeLabel = nullptr;
    std::vector<Label*> colonyIncomeLabels;  // by colony, in the colony table's order

    bool isPreviewingOtherBase = false;  // the camera shows a base the player does not own
    CameraLerp* mainCameraLerp = nullptr;
    GameObject* mediumBaseCamera = nullptr;
    GameObject* largeBaseCamera = nullptr;
    Label* nextBaseName = nullptr;
    Label* nextBaseIncome = nullptr;

    // Tier i starts at skillRequirements[i] upgrades, is called skillNames[i]
    // and coloured skillColors[i]; the requirements ascend.
    std::vector<Color> skillColors;
    std::vector<std::string> skillNames;
    std::vector<int32_t> skillRequirements;

    Label* totalUpgradeDone = nullptr;
    Bar* totalStatsBar = nullptr;
    float totalUgradesAvailable = 1;  // the upgrade count that fills totalStatsBar

    Bar* travelProgress = nullptr;
    std::vector<GameObject*> destinationDots;  // 6: the start, then one per destination
    std::vector<GameObject*> distanceGroups;   // 5
    std::vector<GameObject*> lockIcons;        // 5
    std::vector<GameObject*> stageLocks;       // 5
    std::vector<GameObject*> stageUnlocks;     // 5
    std::vector<Label*> distanceLabels;        // 5: kilometres left to each destination

    std::vector<GameObject*> cashUpgradeButtons;  // 3, index by UpgradeType
    std::vector<GameObject*> adUpgradeButtons;    // 3, index by UpgradeType

    Prefab upgradeEffect;  // spawned at the upgrade's effect point after a cash purchase
    NoMoneyChangeColour* baseBtnColorChange = nullptr;

    void awake() override;
    void update(float dt) override;

    // Buttons (ignored while a tutorial panel shows)
    void upgradeSiloOnClick();
    void upgradeSpeedOnClick();
    void upgradeOfflineIdleEarningOnClick();
    void upgradeBaseOnClick();
    void toggleFuelDescription();
    void toggleSpeedDescription();
    void toggleOfflineEarningDescription();
    void backToLaunchOnClick();
    // The tutorial's free upgrade: the same upgrade as a cash purchase, with nothing paid.
    void giveFreeUpgrade(UpgradeType type);

    // Video buttons and what a watched video grants
    void siloAdOnClick();
    void speedAdOnClick();
    void offlineEarnAdOnClick();
    void siloAd_Continue();
    void speedAd_Continue();
    void offlineEarnAd_Continue();

    // The cash button of each upgrade, or its video button when the purchase would reach a new tier.
    void refreshCashAdUpgradeButtons();
    void showUpgradeConfirmation(const std::string& message);
    void closeUpgradeConfirmationPanel();

    // The name of the highest tier that the upgrade's count reaches, or "".
    std::string getSkillName(UpgradeType type) const;
    void updateSkillColorAndDesc(Label* label, Sprite* background, int32_t count) const;
    void toggleStagesLockStatus();

private:
    void refresh(float dt);
    void buyWithCash(UpgradeType type);
    void askForVideo(UpgradeType type);
    void grantVideoUpgrade(UpgradeType type);
    static void applyUpgrade(UpgradeType type);
    void spawnUpgradeEffect(UpgradeType type);
    void toggleDescription(UpgradeType type);
    void postUpgradeRefresh();

private:
    // What pays this screen's videos (see RewardContinuations).
    RewardContinuations::Registration siloReward_;
    RewardContinuations::Registration speedReward_;
    RewardContinuations::Registration offlineEarnReward_;
};
