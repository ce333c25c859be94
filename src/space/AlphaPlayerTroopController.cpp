/*
 * Hands out random targets among the objects tagged as player troops.
 */
#include "space/AlphaPlayerTroopController.hpp"

#include "platform/engine/GameObject.hpp"

GameObject* AlphaPlayerTroopController::findTroop() const { return randomWithTag(gameObject().scene(), "PlayerTroop"); }
