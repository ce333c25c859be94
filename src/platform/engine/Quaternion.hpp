#pragma once

#include <iosfwd>

#include "platform/engine/Vec.hpp"

// A rotation. The world is left-handed (+x right, +y up, +z forward); Euler
// angles are degrees and are applied Z first, then X, then Y (each about the
// fixed world axes), so euler({0, 90, 0}) turns forward into right and
// euler({90, 0, 0}) tips forward down.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;  // default: no rotation

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion euler(Vec3 degrees);
    static Quaternion euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    static Quaternion angleAxis(float degrees, Vec3 axis);
    // The rotation whose forward is `forward` and whose up is as close to `up` as
    // possible. A zero forward gives identity.
    static Quaternion lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quaternion slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float angle(Quaternion a, Quaternion b);  // degrees between two rotations, 0..180

    // Euler angles in degrees, each in [0, 360), such that euler(eulerAngles()) is
    // the same rotation (the angles themselves may differ from what was given).
    Vec3 eulerAngles() const;
    Quaternion inverse() const;
    Quaternion normalized() const;  // a zero quaternion gives identity

    Quaternion operator*(Quaternion o) const;  // o first, then this
    Vec3 operator*(Vec3 v) const;              // v rotated
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

std::ostream& operator<<(std::ostream& out, Quaternion q);  // "(x, y, z, w)"
