#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// Turns its object about the axis (xRotation, yRotation, zRotation), in its
// own space, by SpeedRotation degrees every frame.
class RotatingScript : public Component {
public:
    float xRotation = 0;
    float yRotation = 0;
    float zRotation = 0;
    float SpeedRotation = 5;  // degrees per frame
    Vec3 startAngles;         // the object's local angles when the scene started

    void start() override;
    void update(float dt) override;
};
