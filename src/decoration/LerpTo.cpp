/*
 * Closes part of the remaining gap in world space each frame, so it slows on approach: with speed
 * 2 and a 0.1 second frame, a gap of 10 shrinks to 8.
 */
#include "decoration/LerpTo.hpp"

#include "platform/engine/GameObject.hpp"

void LerpTo::update(float dt) {
    if (target == nullptr) return;
    const float fraction = speed * dt;
    Transform& t = transform();
    const Transform& goal = target->transform();
    t.setPosition(Vec3::lerp(t.position(), goal.position(), fraction));
    t.setRotation(Quaternion::slerp(t.rotation(), goal.rotation(), fraction));
}
