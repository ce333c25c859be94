/*
 * Activates the model matching the current level, deactivates the rest, then covers level 0 and
 * levels from 30 on.
 */
#include "launch/RocketSwitchController.hpp"

#include "platform/engine/GameObject.hpp"
#include "state/DataController.hpp"

namespace {

void setActive(const std::vector<GameObject*>& models, size_t index, bool active) {
    if (index < models.size() && models[index]) models[index]->setActive(active);
}

}  // namespace

void RocketSwitchController::refreshRocket() {
    const long long level = DataController::level.get();
    for (size_t i = 0; i < rockets.size(); ++i) setActive(rockets, i, level == static_cast<long long>(i) + 1);
    if (level == 0) setActive(rockets, 0, true);
    // With thirty models, level 35 matches nothing in the loop, so rockets[29] is switched on
    // here.
    if (level >= topModelLevel) setActive(rockets, topModelLevel - 1, true);
}
