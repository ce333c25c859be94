/*
 * Picks what a player's troop shoots at: each attack draws a target afresh from the opposing
 * controller.
 */
#include "space/AlphaPlayerTroop.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/AlphaAlien.hpp"
#include "space/AlphaAlienTroopController.hpp"

void AlphaPlayerTroop::findOpposingController() {
    // Looked up only while unset, so a controller assigned beforehand is kept.
    if (alphaEnemyController == nullptr) alphaEnemyController = AlphaAlienTroopController::Instance;
}

void AlphaPlayerTroop::attack() {
    if (alphaEnemyController == nullptr) return;
    shootTarget = alphaEnemyController->findTroop();
    if (shootTarget != nullptr) {
        const AlphaAlien* alien = shootTarget->getComponent<AlphaAlien>();
        // A drawn alien without hit points is dropped, and this attack tries a building.
        if (alien != nullptr && !(alien->HP > 0)) shootTarget = nullptr;
    }
    if (shootTarget == nullptr) shootTarget = alphaEnemyController->findRandomAlienBuilding();
    if (shootTarget != nullptr) fireAt(*shootTarget, true);
}
