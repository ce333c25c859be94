/*
 * Checks the level again every updateInterval seconds; updateDT starts at 0, so the first update
 * refreshes at once.
 */
#include "space/SpaceSystemLevelAppear.hpp"

#include "platform/engine/GameObject.hpp"
#include "space/SpaceSceneController.hpp"

void SpaceSystemLevelAppear::update(float dt) {
    updateDT -= dt;
    if (updateDT <= 0) {
        updateDT = updateInterval;
        refresh();
    }
}

void SpaceSystemLevelAppear::refresh() {
    for (GameObject* o : objects) {
        if (o) o->setActive(false);
    }
    const int level = SpaceSceneController::Instance ? SpaceSceneController::Instance->getColonySystemLevel() : 1;
    const size_t n = std::min(requireLevels.size(), objects.size());
    // Goes from the highest requirement down: with 1, 10, 20 and level 12, the second object is
    // shown.
    for (size_t i = n; i-- > 0;) {
        if (level >= requireLevels[i]) {
            if (objects[i]) objects[i]->setActive(true);
            return;
        }
    }
}
