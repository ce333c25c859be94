#include "decoration/RotatingScript.hpp"

#include "platform/engine/GameObject.hpp"

void RotatingScript::start() { startAngles = transform().localEulerAngles(); }

void RotatingScript::update(float) {
    Transform& t = transform();
    // angleAxis gives no turn for a zero axis.
    const Quaternion turn = Quaternion::angleAxis(SpeedRotation, {xRotation, yRotation, zRotation});
    t.localRotation = (t.localRotation * turn).normalized();
}
