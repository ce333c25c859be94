#pragma once

#include "space/AlphaPlanetUnit.hpp"

class AlphaPlayerTroopController;

// An alien (tagged "Enemy"): shoots at a random living player troop, and holds
// its fire while there is none.
class AlphaAlien : public AlphaPlanetUnit {
public:
    AlphaPlayerTroopController* playerTroopController = nullptr;

    AlphaAlien() { isPlayerUnit = false; }

protected:
    void findOpposingController() override;
    void attack() override;
};
