#pragma once

#include <cmath>

#include "platform/engine/Vec.hpp"

// A 2D affine map: origin plus the images of the two unit axes.
struct Affine2 {
    Vec2 origin;
    Vec2 ax{1, 0};
    Vec2 ay{0, 1};

    Vec2 apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
    Vec2 applyVector(Vec2 v) const { return ax * v.x + ay * v.y; }
    // Mean length of the axes: how many target units one source unit is.
    float scale() const { return std::sqrt(std::fabs(ax.x * ay.y - ax.y * ay.x)); }
    // This map applied after `inner`.
    Affine2 after(const Affine2& inner) const {
        return {apply(inner.origin), applyVector(inner.ax), applyVector(inner.ay)};
    }
};
