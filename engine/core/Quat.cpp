/*
 * Builds rotations from angles, axes and directions, turns them back into Euler angles, and
 * measures and blends between them. The conversions rely on unit quaternions, and q and -q stand
 * for the same rotation, which the comparing and blending code has to allow for. Degenerate
 * directions and near-zero divisors get branches of their own.
 */
#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>

namespace cf {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    // A quaternion stores half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, so z turns before x and x before y; eulerAngles depends on
    // this order.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-20f) return {};
    return {x / m, y / m, z / m, w / m};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.f) return {};
    Vec3 r = cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // forward is parallel to up: pick any right axis perpendicular to it
        r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
    }
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is large enough to divide by; s is four times
    // that component. A half turn about up has trace -1 and m11 = 1, so the third branch runs with
    // s = 4 and y = 1.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return {};
    // Opposite directions have a cross product near zero, which gives no axis, so any axis
    // perpendicular to a serves for the half turn.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.f, axis);
    }
    Vec3 c = cross(a, b);
    // Adding 1 to the cosine halves the angle once normalized: right to up gives (0, 0, 1, 1), a
    // 90 degree turn about forward.
    return Quat{c.x, c.y, c.z, 1.f + d}.normalized();
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    // Values a rounding error below a full turn become 0, so -0.0001 does not come out as
    // 359.9999.
    if (r >= 359.9995f) r = 0.f;
    return r;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of R = Ry * Rx * Rz. Matrix elements needed:
    // m12 = 2(yz - wx) -> -sin(x)
    float m12 = 2.f * (y * z - w * x);
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2.f * (x * z + w * y);
        float m22 = 1.f - 2.f * (x * x + y * y);
        float m10 = 2.f * (x * y + w * z);
        float m11 = 1.f - 2.f * (x * x + z * z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the z turn into y.
        float m00 = 1.f - 2.f * (y * y + z * z);
        float m20 = 2.f * (x * z - w * y);
        ay = std::atan2(-m20, m00);
        az = 0.f;
    }
    return {wrap360(ax * kRadToDeg), wrap360(ay * kRadToDeg), wrap360(az * kRadToDeg)};
}

float angleBetween(Quat a, Quat b) {
    // The absolute value makes q and -q compare as equal, and the min keeps rounding from pushing
    // acos out of its range.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(d, 1.f)) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0.f) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) is close to zero, so a normalized straight blend replaces
    // the division by it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1.f - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace cf
