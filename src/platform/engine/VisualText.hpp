#pragma once

#include <string>

#include "platform/engine/Visual.hpp"

// Text in the world (floating texts): drawn at the visual's origin, centred,
// at a constant size on screen, with an outline so it reads on any sky.
class VisualText : public Visual {
public:
    std::string text;
    float fontSize = 56;  // canvas units
    Color color{1, 1, 1, 1};
    Color outlineColor{0.05f, 0.07f, 0.15f, 0.85f};
    bool bold = true;
};
