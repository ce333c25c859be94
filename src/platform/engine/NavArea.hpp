#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// A rectangle of floor (or, with walkable false, a hole or an obstacle) that a
// NavSurface above it in the hierarchy bakes into its walkable grid. Navigation
// runs in the world's x/y plane, the plane the side view shows: floors are thin
// wide areas, lifts and ramps tall narrow ones that join them.
//
// The rectangle is `size` wide and high, centred on the object's position plus
// `offset`, scaled by the object's world scale; rotation is ignored. Only areas
// on objects active in the hierarchy count, so a module that appears brings its
// floor with it at the next bake.
class NavArea : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{};
    bool walkable = true;

    // The world rectangle: min and max corners.
    void worldBounds(Vec2& min, Vec2& max) const;
};
