#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

// The colours of the sky behind the world, for the camera on the same object
// (or, when the camera's object has none, the first one of the scene). Without
// one the window derives a ground sky from the camera's backgroundColor.
//
// The ground sky is a gradient from the horizon (bottom of the view) to the
// zenith (top) that darkens toward the space colours as the camera climbs from
// fadeStartHeight to fadeEndHeight (world y); the space sky (the camera's sky
// set to SkyKind::Space) uses the space colours, with stars.
class VisualSky : public Component {
public:
    Color groundHorizon{0.62f, 0.86f, 1.0f, 1};
    Color groundZenith{0.16f, 0.45f, 0.86f, 1};
    Color spaceHorizon{0.07f, 0.06f, 0.20f, 1};
    Color spaceZenith{0.01f, 0.01f, 0.05f, 1};
    float fadeStartHeight = 12;
    float fadeEndHeight = 90;
    bool sun = true;  // a soft sun glow in the ground sky
};
