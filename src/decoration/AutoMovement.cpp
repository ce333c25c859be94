/*
 * Adds velocity times frame time to the world position; with forwardOnly, a turning object follows
 * a curve.
 */
#include "decoration/AutoMovement.hpp"

#include "platform/engine/GameObject.hpp"

void AutoMovement::update(float dt) {
    Transform& t = transform();
    const Vec3 step = forwardOnly ? t.forward() * speed : movement;
    t.setPosition(t.position() + step * dt);
}
