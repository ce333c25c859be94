/*
 * Overwrites the world rotation on each update, discarding any turn inherited from parents.
 */
#include "decoration/CanvasRotation.hpp"

#include "platform/engine/GameObject.hpp"

void CanvasRotation::update(float) { transform().setRotation(Quaternion::identity()); }
