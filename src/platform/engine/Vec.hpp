/*
 * Provides small value types whose operators return new vectors, with the compound assignments
 * built on the plain operators. Most of the arithmetic is constexpr; lengths and what depends on
 * them go through sqrLength() and a square root at run time. Vec3 adds named axis directions, a
 * cross product and component-wise scaling to what Vec2 offers.
 */
#pragma once

#include <iosfwd>

// 2D and 3D vectors of the world and the UI. The world is left-handed with
// +x right, +y up and +z forward.
struct Vec2 {
    // Defaults to zero, so Vec2{} is the zero vector that normalized() falls back on.
    float x = 0, y = 0;

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Does not check for zero: dividing by 0 gives infinities or NaN, so callers test s first
    // where it can be 0.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    friend constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
    // Compares components exactly, without a tolerance, so results that differ only by rounding
    // are unequal.
    friend constexpr bool operator==(Vec2, Vec2) = default;

    float length() const;
    // Saves the square root when lengths are only compared: for a limit r >= 0, test against r *
    // r. Components beyond about 1.8e19 overflow to infinity when squared.
    constexpr float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const;  // zero stays zero

    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static Vec2 lerp(Vec2 a, Vec2 b, float t);           // t clamped to [0, 1]
    // t outside [0, 1] extrapolates: from 2 to 4, t 0.5 gives 3 and t 1.5 gives 5.
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    // The three directions are unit length and at right angles, so rotating them gives an object's
    // own axes.
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    friend constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
    // Exact like Vec2's; a vector holding NaN is not even equal to itself.
    friend constexpr bool operator==(Vec3, Vec3) = default;

    float length() const;
    constexpr float sqrLength() const { return x * x + y * y + z * z; }
    Vec3 normalized() const;  // zero stays zero

    // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 at right
    // angles, -1 when opposite.
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters: cross(right(), up()) gives (0, 0, 1), which is
    // forward(), and swapping them gives (0, 0, -1). Parallel vectors give zero.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }  // component-wise
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t);           // t clamped to [0, 1]
    // Each component moves by the same share t of its difference, so the result stays on the line
    // through a and b.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves from current toward target by at most maxDelta, never overshooting.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
};

std::ostream& operator<<(std::ostream& out, Vec2 v);  // "(x, y)"
std::ostream& operator<<(std::ostream& out, Vec3 v);  // "(x, y, z)"
