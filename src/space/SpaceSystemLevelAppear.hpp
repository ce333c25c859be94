#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Shows the one object that matches the colony's system level: of the
// ascending requireLevels, the highest one reached.
class SpaceSystemLevelAppear : public Component {
public:
    std::vector<int> requireLevels;
    std::vector<GameObject*> objects;  // one per entry of requireLevels
    float updateDT = 0;
    float updateInterval = 0.5f;  // count-down timer

    void update(float dt) override;
    void refresh();
};
