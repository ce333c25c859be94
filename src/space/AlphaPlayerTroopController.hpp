#pragma once

#include "platform/engine/Published.hpp"
#include "space/AlphaTroopController.hpp"

// The player's spawner. The aliens ask it for their targets.
class AlphaPlayerTroopController : public AlphaTroopController, public Published<AlphaPlayerTroopController> {
public:
    AlphaPlayerTroopController() { isPlayerTroops = true; }
    void awake() override { publish(); }

    GameObject* findTroop() const;  // a random "PlayerTroop"
};
