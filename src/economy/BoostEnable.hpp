#pragma once

#include <vector>

#include "platform/engine/Component.hpp"

class RocketController;

// Switches on the flight's boost effects once, on the first frame on which the
// rocket flies boosted by special fuel.
class BoostEnable : public Component {
public:
    RocketController* rocketController = nullptr;
    std::vector<Component*> objectsToEnableWhileBoosted;
    bool processed = false;

    void start() override;
    void update(float dt) override;
};
