#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

// Starts the special-fuel icon's animation (the components in objectsToEnable)
// once the reserve holds fuel or the tutorial asks for it. It never stops them.
class SpecialFuelReserveEnable : public Component {
public:
    float updateDT = 0;  // count-up timer
    float updateInterval = 0.5f;
    std::vector<Component*> objectsToEnable;

    void update(float dt) override;
};
