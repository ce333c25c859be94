#pragma once

#include <string>

#include "platform/engine/Visual.hpp"

// A small picture drawn by name at the visual's origin: "cash", "coin", "gem"
// (treats), "fuel", "star", "heart", "lock", "gear", "close", "play",
// "rocket", "check", "plus", "arrow". Unknown names draw a plain disc. The same
// names work for Sprite::image on the canvas.
class VisualIcon : public Visual {
public:
    std::string icon = "cash";
    float size = 0.6f;  // local units (width and height of the picture)
};
