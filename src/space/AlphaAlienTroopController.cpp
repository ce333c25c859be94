/*
 * Answers requests for targets by drawing at random among the objects of its own scene that carry
 * the wanted tag.
 */
#include "space/AlphaAlienTroopController.hpp"

#include "platform/engine/GameObject.hpp"

GameObject* AlphaAlienTroopController::findTroop() const { return randomWithTag(gameObject().scene(), "Enemy"); }

GameObject* AlphaAlienTroopController::findRandomAlienBuilding() const {
    return randomWithTag(gameObject().scene(), "AlienBuilding");
}
