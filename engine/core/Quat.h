#pragma once
// Rotation quaternion. A positive angle about the vertical axis turns the
// forward direction (+z) towards the right (+x); a positive angle about the
// right axis lowers the forward direction. Angles are in degrees.
#include "engine/core/Vec3.h"

namespace cf {

struct Quat {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }

    /// Rotation of `degrees` about `axis` (need not be unit length).
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Euler angles in degrees, applied about z, then x, then y (world axes).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    /// A zero `forward` gives the identity.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    /// Shortest rotation taking direction `from` onto direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    /// Euler angles in degrees, each in [0, 360), inverse of `euler`.
    Vec3 eulerAngles() const;
    Quat normalized() const;
    constexpr Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only

    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    /// Rotates a vector.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = cross(q, v) * 2.f;
        return v + t * w + cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

/// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);
Quat slerp(Quat a, Quat b, float t);

}  // namespace cf
