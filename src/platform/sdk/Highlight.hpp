#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

// An outline glow around its object's visual. Scenes attach it switched off;
// whatever decides that the device can afford the effect enables it. The
// renderer draws the glow while the component is enabled on an active object.
class Highlight : public Component {
public:
    Highlight();

    Color color{1.0f, 0.85f, 0.3f, 1.0f};
    float width = 0.08f;  // world units around the visual's outline

    bool isGlowing() const { return isActiveAndEnabled(); }
};
