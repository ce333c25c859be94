/*
 * Eases the camera rig towards a viewpoint frame by frame, then snaps onto it and drops the
 * target, so update does nothing until updateCameraTarget sets another.
 */
#include "launch/CameraLerp.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"

CameraLerp* CameraLerp::getInstance() {
    if (!Engine::exists()) return nullptr;
    GameObject* holder = Engine::current().scenes().activeScene().findWithTag(tagName);
    return holder ? holder->getComponent<CameraLerp>() : nullptr;
}

void CameraLerp::updateCameraTarget(GameObject* viewpoint) { target = viewpoint; }

void CameraLerp::update(float dt) {
    if (target == nullptr) return;
    if (target->isDestroyed()) {
        target = nullptr;  // the viewpoint is being removed: stay where we are
        return;
    }
    Transform& self = transform();
    const Transform& to = target->transform();
    const Vec3 goal = to.position();
    const Quaternion goalRotation = to.rotation();
    // Distance alone decides arrival: within stoppingDistance the goal rotation is taken in one
    // step, however much turn is left.
    if (Vec3::distance(self.position(), goal) > stoppingDistance) {
        // The share is of the remaining way, so the glide slows down: with dt 0.05 and moveSpeed
        // 2, a gap of 10 becomes 9, then 8.1.
        self.setPosition(Vec3::lerp(self.position(), goal, dt * moveSpeed));
        self.setRotation(Quaternion::slerp(self.rotation(), goalRotation, dt * rotateSpeed));
    } else {
        self.setPosition(goal);
        self.setRotation(goalRotation);
        target = nullptr;
    }
}
