/*
 * Asks for the launch state every frame and touches the contents only when their own active flag
 * differs.
 */
#include "ui/HideOnLaunch.hpp"

#include "platform/engine/GameObject.hpp"
#include "ui/GameQueries.hpp"

void HideOnLaunch::update(float) {
    if (allContents == nullptr) return;
    const bool shown = !GameQueries::current().rocketHasLaunched();
    if (allContents->activeSelf() != shown) allContents->setActive(shown);
}
