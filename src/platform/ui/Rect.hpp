#pragma once

#include <iosfwd>

#include "platform/engine/Vec.hpp"

// An axis-aligned rectangle given by its centre and size (canvas units, y up).
struct Rect {
    Vec2 center;
    Vec2 size;

    float xMin() const { return center.x - size.x / 2; }
    float xMax() const { return center.x + size.x / 2; }
    float yMin() const { return center.y - size.y / 2; }
    float yMax() const { return center.y + size.y / 2; }

    // A rectangle without area (a zero or negative width or height, as a panel
    // scaled to nothing has) contains no point.
    bool hasArea() const { return size.x > 0 && size.y > 0; }
    // Edges included.
    bool contains(Vec2 point) const {
        return hasArea() && point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

std::ostream& operator<<(std::ostream& out, Rect r);  // "Rect(center (x, y), size (w, h))"
