#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/engine/Published.hpp"

class DirectDestination;
class FloatingTextManager;
class Label;
class LerpTo;
class PanelOpenClose;
class Shuttle;
class SpaceSceneController;

// The colony screen: cash and treats, the colony's income, the build and system
// upgrade buttons with their prices, the outside and inside views, and the
// not-enough-cash panel. Its modules are the children of moduleParent, each
// named by its zero-based index ("3 Greenhouse"); module i shows once the
// building level is above i.
class SpaceUIController : public Component, public Published<SpaceUIController> {
public:
    SpaceSceneController* ssController = nullptr;
    int maxModule = 105;
    float UIUpdateDT = 0;
    float UIUPdateInterval = 0.3f;

    Label* cashValueLabel = nullptr;
    Label* HCValueLabel = nullptr;
    Label* incomeValueLabel_Outside = nullptr;
    Label* incomeValueLabel_Inside = nullptr;
    Label* coreEffect = nullptr;
    Label* upgradeCoreCost = nullptr;
    Label* offlineEarningLabel = nullptr;
    Label* currentModuleLevelLabel = nullptr;
    Label* buildNewModuleCost = nullptr;

    GameObject* moduleParent = nullptr;
    GameObject* zoomButton = nullptr;
    Prefab buildFX;
    Prefab upgradeFX;
    GameObject* outsideUpgradeFXPoint = nullptr;
    GameObject* insideUpgradeFXPoint = nullptr;
    Shuttle* shuttle = nullptr;
    FloatingTextManager* textManager = nullptr;
    PanelOpenClose* notEnoughMoneyPanel = nullptr;
    float closeNEMPCountDown = 0;
    DirectDestination* directDestination = nullptr;

    LerpTo* mainCameraLerpTo = nullptr;
    GameObject* spaceCameraPosition = nullptr;
    GameObject* spaceStationCameraPosition = nullptr;
    GameObject* outsideUIPanel = nullptr;
    GameObject* insideUIPanel = nullptr;
    GameObject* spaceUI = nullptr;
    std::vector<GameObject*> currentSceneIcons;
    std::vector<GameObject*> currentSceneIcons_Inside;
    Label* sceneName_1 = nullptr;
    Label* sceneName_2 = nullptr;
    Label* spaceSystemName = nullptr;

    void awake() override { publish(); }
    void start() override;
    void update(float dt) override;

    double getCurrentSceneIncomeValue() const;
    int getSceneBuildingLevel() const;
    void setSceneBuildingLevel(int level);

    void buildModuleOnClick();
    // The tutorial's free module: built as a purchase would build it, with nothing paid
    // (nothing at the building cap).
    void buildFreeModule();
    void upgradeSSCoreOnClick();
    void moveInsideSpaceStation();
    void moveOutsideSpaceStation();
    void showInsideUI();
    void showOutsideUI();
    void hideAll();
    void destroyAllVFX();
    void showNotEnoughMoneyPanel();
    void closeNotEnoughMoneyPanel();
    void updateSceneIconAndName();
    void continueButtonOnClick();
    void backToEarnButtonOnClick();
    // The log button: opens the log screen of the colony's offline earnings, which the scene
    // with the debug console hands in; without one the button does nothing.
    void logOnClick();
    std::function<void()> showOfflineLog;
    void debugHideAllSpaceUI();

    void updateModules();
    void refreshLabels();

    // The zero-based index a module's name starts with ("12 Solar wing" is 12);
    // -1 when the name does not begin with a whole number.
    static int moduleIndex(const GameObject& module);
    static int moduleIndexOf(std::string_view name);

private:
    void buildModule(bool free);
    void moveView(GameObject* cameraTarget, bool inside);
};
