#pragma once

#include "platform/engine/Component.hpp"

// Tumbles its object: each frame it turns about its own up axis and then about
// its own left axis, each by speed × frame time degrees.
class RotationScript : public Component {
public:
    float speed = 0;  // degrees per second

    void update(float dt) override;
};
