#pragma once

#include "platform/engine/Published.hpp"
#include "space/AlphaTroopController.hpp"

// The aliens' spawner. The player's troops ask it for their targets.
class AlphaAlienTroopController : public AlphaTroopController, public Published<AlphaAlienTroopController> {
public:
    AlphaAlienTroopController() { isPlayerTroops = false; }
    void awake() override { publish(); }

    GameObject* findTroop() const;                 // a random "Enemy"
    GameObject* findRandomAlienBuilding() const;   // a random "AlienBuilding"
};
