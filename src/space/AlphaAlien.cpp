/*
 * Gives the alien its targeting: each attack asks the player's troop controller for a troop and
 * fires only if that troop has health left; otherwise the alien waits for the next interval.
 */
#include "space/AlphaAlien.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/AlphaPlayerTroop.hpp"
#include "space/AlphaPlayerTroopController.hpp"

void AlphaAlien::findOpposingController() {
    // Tried again each frame until a controller is published, so an alien may appear before the
    // player's controller does.
    if (playerTroopController == nullptr) playerTroopController = AlphaPlayerTroopController::Instance;
}

void AlphaAlien::attack() {
    shootTarget = playerTroopController ? playerTroopController->findTroop() : nullptr;
    if (shootTarget == nullptr) return;
    const AlphaPlayerTroop* troop = shootTarget->getComponent<AlphaPlayerTroop>();
    if (troop != nullptr && troop->HP > 0) {
        fireAt(*shootTarget, false);
    } else {
        shootTarget = nullptr;
    }
}
