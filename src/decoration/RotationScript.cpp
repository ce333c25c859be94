/*
 * Applies two local turns in order, the second about axes already turned by the first, and
 * normalises after each so rounding errors do not build up in the quaternion.
 */
#include "decoration/RotationScript.hpp"

#include "platform/engine/GameObject.hpp"

void RotationScript::update(float dt) {
    const float angle = speed * dt;
    Transform& t = transform();
    t.localRotation = (t.localRotation * Quaternion::angleAxis(angle, Vec3::up())).normalized();
    t.localRotation = (t.localRotation * Quaternion::angleAxis(angle, -Vec3::right())).normalized();
}
