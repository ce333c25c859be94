/*
 * Does the rotation arithmetic: building rotations from an axis, Euler angles or a view direction,
 * blending them, and applying them to vectors. euler multiplies three angleAxis turns,
 * lookRotation passes a basis through fromMatrix, and eulerAngles goes back by way of matrix
 * entries. The two products do not normalize, so rotating a vector expects a unit quaternion.
 */
#include "platform/engine/Quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Maps an angle into [0, 360): -90 becomes 270. The upper bound is tested after narrowing, because
// a tiny negative such as -1e-9 gives a double just under 360 that rounds to 360.0f.
float wrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;  // also folds -0 into 0
    return f;
}

// Rotation matrix (row, column) to quaternion.
Quaternion fromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                      double m21, double m22) {
    double qx, qy, qz, qw;
    double trace = m00 + m11 + m22;
    // Each branch divides by a value derived from a component that is not near zero. A half turn
    // about y has diagonal -1, 1, -1 and trace -1, so the m11 branch runs: s is 4 and qy is 1.
    if (trace > 0) {
        double s = 0.5 / std::sqrt(trace + 1.0);
        qw = 0.25 / s;
        qx = (m21 - m12) * s;
        qy = (m02 - m20) * s;
        qz = (m10 - m01) * s;
    } else if (m00 > m11 && m00 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw)}
        .normalized();
}
}  // namespace

Quaternion Quaternion::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n == Vec3{}) return identity();
    // A quaternion holds half the angle: 90 degrees about y gives y and w both about 0.7071.
    double half = degrees * kDegToRad * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::euler(Vec3 d) {
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Quaternion Quaternion::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f == Vec3{}) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.sqrLength() < 1e-12f) {
        // Looking along `up`: any right axis perpendicular to forward will do.
        r = Vec3::right() - f * Vec3::dot(f, Vec3::right());
        // When forward lies along the right axis as well, the first projection vanishes too, so
        // the forward axis supplies the perpendicular.
        if (r.sqrLength() < 1e-12f) r = Vec3::forward() - f * Vec3::dot(f, Vec3::forward());
    }
    r = r.normalized();
    // The up axis is rebuilt from f and r because the given up need not be perpendicular to
    // forward; fromMatrix needs three perpendicular unit columns.
    Vec3 u = Vec3::cross(f, r);
    return fromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double cosTheta = dot(a, b);
    if (cosTheta < 0) {  // take the short way round
        // Negating all four components leaves the rotation itself unchanged.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    double wa, wb;
    // For nearly equal rotations sin(theta) approaches zero and the division below would break
    // down; linear weights are close enough, and normalizing restores unit length.
    if (cosTheta > 0.9995) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(cosTheta);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)}
        .normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as equal, and the cap keeps rounding from handing
    // acos a value above 1, which would give NaN. For a quarter turn d is about 0.7071, acos gives
    // 45 degrees, doubled to 90.
    double d = std::min(1.0, std::fabs(static_cast<double>(dot(a.normalized(), b.normalized()))));
    return static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

Vec3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The rotation matrix is Ry * Rx * Rz; m12 = -sin(x).
    double m00 = 1 - 2 * (qy * qy + qz * qz);
    double m02 = 2 * (qx * qz + qw * qy);
    double m10 = 2 * (qx * qy + qw * qz);
    double m11 = 1 - 2 * (qx * qx + qz * qz);
    double m12 = 2 * (qy * qz - qw * qx);
    double m20 = 2 * (qx * qz - qw * qy);
    double m22 = 1 - 2 * (qx * qx + qy * qy);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ax = std::asin(sx);
    double ay, az;
    if (std::fabs(sx) < 0.999999) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {  // gimbal lock: put the whole turn into y
        // With x at 90 or 270 degrees, y and z turn about the same line and m02 and m22 are near
        // zero, so y is read from the first column instead.
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {wrapDegrees(ax * kRadToDeg), wrapDegrees(ay * kRadToDeg), wrapDegrees(az * kRadToDeg)};
}

Quaternion Quaternion::inverse() const {
    float n = x * x + y * y + z * z + w * w;
    // Dividing by the squared length inverts non-unit quaternions as well: w = 2 alone gives w =
    // 0.5.
    if (n == 0) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // An infinite or NaN length also ends as identity, so bad components do not spread.
    if (n == 0 || !std::isfinite(n)) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quaternion::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Two cross products give the same result as q * v * inverse(q) for a unit q, with less work.
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
