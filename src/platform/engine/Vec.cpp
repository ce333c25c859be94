/*
 * Holds the vector operations that need a square root, clamping or stream output; the basic
 * arithmetic is inline in the header.
 */
#include "platform/engine/Vec.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

float Vec2::length() const { return std::sqrt(sqrLength()); }

Vec2 Vec2::normalized() const {
    float len = length();
    // The check keeps a zero vector from becoming NaN through 0 / 0.
    return len > 0 ? *this / len : Vec2{};
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

float Vec3::length() const { return std::sqrt(sqrLength()); }

Vec3 Vec3::normalized() const {
    float len = length();
    return len > 0 ? *this / len : Vec3{};
}

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 delta = target - current;
    float dist = delta.length();
    // From x 0 to 10, maxDelta 3 gives 3 and maxDelta 12 gives 10. The zero test also prevents a
    // division by zero when maxDelta is negative.
    if (dist <= maxDelta || dist == 0) return target;
    return current + delta * (maxDelta / dist);
}

std::ostream& operator<<(std::ostream& out, Vec2 v) { return out << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
