#pragma once

#include "platform/engine/Vec.hpp"

class GameObject;

namespace side_view {

// Turns a drawing in the plane the camera sees so that its +x points along the
// direction's x/y part. Objects that turn in 3D (a projectile facing its
// target) keep their drawing on a child turned this way, so it does not show
// edge-on.
void pointAlong(GameObject& look, Vec3 direction);

}  // namespace side_view
