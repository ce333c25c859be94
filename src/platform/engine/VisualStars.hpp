#pragma once

#include <cstdint>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

// A field of stars drawn over the sky and behind the world, spread across the
// whole view and drifting slowly as the camera moves. Without one in the scene
// the window draws a default field whenever the camera shows the space sky.
class VisualStars : public Component {
public:
    int count = 180;
    uint32_t seed = 7;
    Color color{1, 1, 1, 1};
    float minSize = 2;   // canvas units
    float maxSize = 6;
    float parallax = 0.02f;  // share of the view height the field drifts per world unit of camera motion
    float twinkle = 0.35f;   // 0: steady; 1: stars fade fully in and out
    // Shown only while the camera shows the space sky; otherwise also in the ground
    // sky, fading in as the sky darkens with height.
    bool onlyInSpace = false;
};
