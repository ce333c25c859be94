/*
 * Works out an area's world rectangle from its object's position and scale, for NavSurface to
 * bake.
 */
#include "platform/engine/NavArea.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"

void NavArea::worldBounds(Vec2& min, Vec2& max) const {
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    // A mirrored object has a negative scale; abs keeps min below max. Size 2 at scale -3 gives a
    // half width of 3.
    const float hw = std::abs(size.x * s.x) / 2, hh = std::abs(size.y * s.y) / 2;
    const float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    min = {cx - hw, cy - hh};
    max = {cx + hw, cy + hh};
}
