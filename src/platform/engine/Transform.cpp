/*
 * Derives world values by recursing through the owner's parents. Nothing is cached, so a change to
 * a parent shows on the next call and the cost grows with depth. The world setters convert the
 * given value into the parent's space and store only local fields.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/GameObject.hpp"

namespace {
// Component-wise a / b where a zero scale maps to zero rather than infinity.
Vec3 divideScale(Vec3 a, Vec3 b) {
    // 6 / 2 gives 3, while 6 / 0 gives 0: an axis flattened by zero scale cannot be recovered.
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and localPosition (5, 0, 0), local
    // (1, 0, 0) becomes (7, 0, 0).
    Vec3 inParent = localPosition + localRotation * Vec3::scale(localScale, local);
    Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Transform* p = parent();
    // The outermost parent is undone first, then each level in reverse order: (7, 0, 0) less 5 is
    // 2, divided by scale 2 is 1.
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    return divideScale(localRotation.inverse() * (inParent - localPosition), localScale);
}

Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }

Vec3 Transform::inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

Vec3 Transform::position() const {
    Transform* p = parent();
    // localPosition is already in the parent's space, so this object's own rotation and scale play
    // no part.
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quaternion world) {
    Transform* p = parent();
    // The parent's inverse cancels the parent factor that rotation() multiplies in. Normalizing
    // keeps rounding errors from building up.
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::localEulerAngles() const { return localRotation.eulerAngles(); }

void Transform::setLocalEulerAngles(Vec3 degrees) { localRotation = Quaternion::euler(degrees); }

Vec3 Transform::eulerAngles() const { return rotation().eulerAngles(); }

void Transform::setEulerAngles(Vec3 degrees) { setRotation(Quaternion::euler(degrees)); }

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::forward() const { return rotation() * Vec3::forward(); }
Vec3 Transform::up() const { return rotation() * Vec3::up(); }
Vec3 Transform::right() const { return rotation() * Vec3::right(); }

void Transform::translate(Vec3 delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so its length is in world units even under a scaled
    // parent.
    setPosition(position() + (relativeTo == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDelta, Space relativeTo) {
    Quaternion turn = Quaternion::euler(eulerDelta);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // on the left to turn about the world's.
        localRotation = (localRotation * turn).normalized();
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // A zero direction gives no heading to look along.
    if (direction.sqrLength() == 0) return;
    setRotation(Quaternion::lookRotation(direction, worldUp));
}
