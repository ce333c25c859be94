#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"
#include "platform/ui/Rect.hpp"

class Canvas;

// The base of every widget: the rectangle of its object on the canvas.
//
// The object's transform().localPosition (x, y) is the rectangle's centre
// relative to the centre of its parent (canvas units, y up); localScale (x, y)
// scales the rectangle and everything under it. Objects without a widget between
// a widget and its canvas count the same way (a group with no size of its own).
// Rotation and z are ignored on the canvas.
class Widget : public Component {
public:
    Vec2 size;                   // width and height before scaling
    bool raycastTarget = false;  // whether it takes (and so blocks) clicks

    // Centre and size on the canvas, after the parents' positions and scales
    // (negative scales mirror, the size stays positive).
    Rect canvasRect() const;
    bool containsCanvasPoint(Vec2 point) const;

    // The canvas it belongs to: the nearest Canvas on this object or above it.
    Canvas* canvas() const;
    // Drawn now: active and enabled, not being destroyed, on an active enabled canvas.
    bool isVisible() const;
};
