/*
 * Turns a saved or queried level into visible objects. start hides the targets, then update reads
 * the level on a timer and switches on those whose requirement is met.
 */
#include "ui/OnLevelActive.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "state/DataController.hpp"
#include "ui/GameQueries.hpp"

int OnLevelActive::levelOf(AppearSkillType type) {
    switch (type) {
        case AppearSkillType::Silo: return DataController::siloUpgradeLevel;
        case AppearSkillType::Speed: return DataController::speedUpgradeLevel;
        case AppearSkillType::OfflineEarning: return DataController::offlineCashBonus;
        case AppearSkillType::SpaceSystemLevel: return GameQueries::current().colonySystemLevel();
    }
    // Reached only for a value outside the enum; level 0 then meets just the requirements of 0 or
    // less.
    return 0;
}

void OnLevelActive::start() {
    for (GameObject* target : targetObjects) {
        if (target != nullptr) target->setActive(false);
    }
}

void OnLevelActive::update(float dt) {
    updateDT -= dt;
    // The timer starts at 0, so the first update checks without waiting for an interval.
    if (updateDT > 0) return;
    updateDT = updateInterval;
    const int level = levelOf(type);
    // A target without a required level (the lists differ in length) never shows.
    const size_t count = std::min(targetObjects.size(), requiredLevels.size());
    for (size_t i = 0; i < count; ++i) {
        GameObject* target = targetObjects[i];
        // With required levels 2 and 5, level 3 shows the first target only. There is no branch
        // for a level that falls, so shown targets stay on.
        if (target != nullptr && level >= requiredLevels[i] && !target->activeSelf()) target->setActive(true);
    }
}
