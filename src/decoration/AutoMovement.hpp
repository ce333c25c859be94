#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// Moves its object at a constant velocity: along its own forward direction at
// `speed` when forwardOnly, else by `movement` (world units per second).
class AutoMovement : public Component {
public:
    float speed = 0;
    bool forwardOnly = false;
    Vec3 movement;

    void update(float dt) override;
};
