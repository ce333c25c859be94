#pragma once

#include "space/AlphaPlanetUnit.hpp"

class AlphaAlienTroopController;

// One of the player's troops (tagged "PlayerTroop"): shoots at a random living
// alien, or at an alien building while no alien lives.
class AlphaPlayerTroop : public AlphaPlanetUnit {
public:
    AlphaAlienTroopController* alphaEnemyController = nullptr;

    AlphaPlayerTroop() { isPlayerUnit = true; }

protected:
    void findOpposingController() override;
    void attack() override;
};
