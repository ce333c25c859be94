/*
 * Shows upgrade progress as scenery: updateProps turns each count from DataController into a
 * number of props through propsFor, then switches on that many objects from the front of the list
 * and the rest off. Nothing watches the counts, so a changed count shows only after another
 * updateProps call.
 */
#include "launch/UpgradesController.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "state/DataController.hpp"

UpgradesController* UpgradesController::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<UpgradesController>() : nullptr;
}

int UpgradesController::propsFor(int32_t upgradeLevel, int32_t interval) {
    if (interval == 0) return 0;
    // 64-bit so that no saved value can overflow the division.
    const long long n = static_cast<long long>(upgradeLevel) / static_cast<long long>(interval);
    // With an interval of 20, level 59 gives 2 and level 300 gives 15, cut to 10; a negative
    // quotient gives 0.
    return static_cast<int>(std::clamp<long long>(n, 0, maxPropsShown));
}

void UpgradesController::updateProps() {
    try {
        auto show = [](const std::vector<GameObject*>& props, int count) {
            for (size_t i = 0; i < props.size(); ++i) {
                // Empty slots are skipped but still use up an index.
                if (props[i]) props[i]->setActive(static_cast<long long>(i) < count);
            }
        };
        show(siloUpgrades, propsFor(DataController::siloUpgradeLevel, upgradeObjectInterval));
        show(speedUpgrades, propsFor(DataController::speedUpgradeLevel, upgradeObjectInterval));
    } catch (const std::exception& e) {
        Log::write(std::string("UpgradesController: props not updated: ") + e.what());
    }
}
