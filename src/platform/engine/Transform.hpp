#pragma once

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vec.hpp"

class GameObject;

// Which axes translate() and rotate() use.
enum class Space { Self, World };

// Position, rotation and scale of a GameObject, local to its parent. World
// values are computed through the parents on each call.
class Transform {
public:
    Vec3 localPosition;
    Quaternion localRotation;
    Vec3 localScale{1, 1, 1};

    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    // The world scale, ignoring the skew that rotated parents with uneven scales make.
    Vec3 lossyScale() const;

    Vec3 forward() const;  // world +z of this object
    Vec3 up() const;       // world +y
    Vec3 right() const;    // world +x

    // Moves by delta, along this object's own axes (Space::Self, the default) or
    // the world's.
    void translate(Vec3 delta, Space relativeTo = Space::Self);
    // Turns by Euler angles about this object's own axes (default) or the world's.
    void rotate(Vec3 eulerDelta, Space relativeTo = Space::Self);
    // Turns forward toward target (world space) with up as close to worldUp as
    // possible; nothing happens when target is where this object is.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;         // local point -> world
    Vec3 inverseTransformPoint(Vec3 world) const;  // world point -> local
    Vec3 transformDirection(Vec3 local) const;     // rotation only
    Vec3 inverseTransformDirection(Vec3 world) const;

    Transform* parent() const;
    GameObject& gameObject() { return *owner_; }
    const GameObject& gameObject() const { return *owner_; }

private:
    GameObject* owner_;
};
