#pragma once

#include <vector>

#include "platform/engine/Visual.hpp"

// A flat shape: rectangle, rounded rectangle, circle or ellipse, or a polygon,
// in one colour or with a gradient, optionally outlined. Sizes are local units
// around the visual's origin (the object's position plus `offset`).
class VisualShape : public Visual {
public:
    enum class Kind { Rect, RoundedRect, Ellipse, Polygon };
    enum class Gradient { None, Vertical, Horizontal };

    Kind kind = Kind::Rect;
    Vec2 size{1, 1};          // width and height (an Ellipse of equal sides is a circle)
    float cornerRadius = 0.2f;  // RoundedRect, local units
    // Polygon: the outline, local units around the origin, in order (either
    // direction). Any simple polygon; fewer than three points draw nothing.
    std::vector<Vec2> points;

    Color color;
    // Vertical: `color` at the bottom, `color2` at the top. Horizontal: `color`
    // on the left, `color2` on the right.
    Gradient gradient = Gradient::None;
    Color color2;

    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  // canvas units (1/1080 of the canvas width); 0: none

    // Convenience for scene builders.
    static VisualShape& addRect(GameObject& object, Vec2 size, Color color, int layer = 0);
    static VisualShape& addEllipse(GameObject& object, Vec2 size, Color color, int layer = 0);
    static VisualShape& addPolygon(GameObject& object, std::vector<Vec2> points, Color color, int layer = 0);
};
