#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Color.hpp"
#include "platform/engine/Vec.hpp"

class Painter;
class TextCache;

// Small pictures drawn from shapes by name: "cash", "coin", "gem" (also
// "treat", "diamond"), "fuel", "star", "heart", "lock", "gear" ("settings"),
// "close", "play" ("video", "ad"), "rocket", "check", "plus", "arrow",
// "sound", "trophy". A name matches when it contains one of these words
// ("icon_cash" is cash).
class IconPainter {
public:
    // The icon a name stands for, "" when it is none of them.
    static std::string iconFor(std::string_view name);
    // Draws it centred in a square of `size` pixels, colours multiplied by tint;
    // false (nothing drawn) for a name that is no icon.
    static bool draw(Painter& painter, TextCache* text, std::string_view name, Vec2 centre, float size, Color tint);
};
