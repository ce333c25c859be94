#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// Spins its object about its own axes at rotateSpeed (degrees per second).
class AutoRotate : public Component {
public:
    Vec3 rotateSpeed;

    void update(float dt) override;
};
