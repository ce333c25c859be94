#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

// The base of everything the window draws for an object of the world. Visuals
// are data only: shapes, colours and sizes in the object's local units, placed
// by the object's transform (position, rotation, scale) and seen from the
// active camera's side view: x right, y up, z for order.
//
// Draw order: lower `layer` first; within a layer the farther object first
// (the camera looks along +z, so a higher world z is farther), then the order
// in which the visuals were created. A visual is drawn while it is enabled and
// its object is active in the hierarchy.
class Visual : public Component {
public:
    int layer = 0;
    Vec2 offset;  // where the drawing's origin sits relative to the object's origin, local units
    Color tint;   // multiplies every colour of the drawing; white draws it as designed

    Visual();
    // Creation order across the run, for stable drawing order.
    unsigned long long serial() const { return serial_; }

private:
    unsigned long long serial_;
};
