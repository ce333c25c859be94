#pragma once

#include "platform/engine/Component.hpp"

// A rocket on the Moon's surface; its fields are set in the scene and it has no behaviour of its own.
class MoonSurfaceRocket : public Component {
public:
    enum class MoonSurfaceRocketStatus { Landing = 0, WaitingForLaunch = 10, Launching = 20, WaitingInSpace = 30 };

    float bottomY = 0;
    float topY = 0;
    float waitDT = 0;
    float waitDurationBottom = 0;
    float waitDurationTop = 0;
    MoonSurfaceRocketStatus currentStatus = MoonSurfaceRocketStatus::Landing;
};
