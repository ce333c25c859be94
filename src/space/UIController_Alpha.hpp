#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class Label;
class Sprite;
class SpaceSceneController;

// The Alpha screen: the troop level shown as the share of the alien base
// destroyed ("37% destroyed", at most 100 %), a bar of that share, the alien
// buildings set on fire one after another as the level grows, and the end of
// the game when the level reaches maxTroopLevel: the finish panel opens once,
// the game is marked finished in the saved game and the finish event goes out
// once, never again after a reload.
class UIController_Alpha : public Component, public Published<UIController_Alpha> {
public:
    Label* percentage = nullptr;
    Sprite* barForeground = nullptr;  // grows from its left edge
    int maxTroopLevel = 100;
    int maxBarWidth = 600;
    std::vector<GameObject*> buildingFire;
    GameObject* gameFinishPanel = nullptr;
    SpaceSceneController* spaceSceneController = nullptr;

    void awake() override;
    void update(float dt) override;

    void closeFinishGameUI();

    // The share destroyed at a troop level: level / maxTroopLevel, 0 to 1.
    float destroyedShare(int troopLevel) const;

private:
    float barLeft_ = 0;  // canvas x of the bar's left edge
};
