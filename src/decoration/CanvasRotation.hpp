#pragma once

#include "platform/engine/Component.hpp"

// Keeps its object upright (no rotation in the world) whatever its parents do.
class CanvasRotation : public Component {
public:
    void update(float dt) override;
};
