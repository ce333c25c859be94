#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// A "tap here" ring: after an initial delay it grows and fades, and every
// `resetInterval` seconds it starts again from the scale and colour it had
// when the scene started.
class TapCircle : public Component {
public:
    float initialDelay = 0;
    float scaleUpSpeed = 1.02f;  // scale factor per frame
    float alphaDownSpeed = 1;    // alpha per second
    float resetDT = 0;           // count-down timer
    float resetInterval = 1;

    void start() override;
    void update(float dt) override;

private:
    Vec3 initialScale_{1, 1, 1};
    Color initialColour_;
};
