/*
 * Activates the first listed object whose stage matches the scene's, and deactivates none of the
 * others.
 */
#include "space/SpaceSceneSwitch.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/Stage.hpp"

void SpaceSceneSwitch::start() {
    if (!Stage::Instance) return;
    for (const Item& item : items) {
        if (item.stage == Stage::Instance->type && item.object) {
            item.object->setActive(true);
            return;
        }
    }
}
