/*
 * Small value types for vectors and rays, with the arithmetic that the rotation and matrix code
 * builds on. Operators work component by component and return new values; only the compound
 * assignments change their operand. The functions that need a length go through std::sqrt and so
 * are not constexpr, unlike the rest.
 */
#pragma once
// 3D vector in world conventions: x right, y up, z forward (left-handed), metres.
#include <cmath>

namespace cf {

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vec3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vec3 right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vec3 up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vec3 forward() { return {0.f, 0.f, 1.f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no check for zero: dividing by 0 gives infinities or NaN, which is why normalized
    // tests the length first.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison without tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec3&) const = default;

    // Avoids the square root; enough for comparing lengths or testing for zero.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec3 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-20 count as zero, which avoids dividing by a vanishing number.
        return m > 1e-20f ? *this / m : Vec3{};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
// For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 when
// perpendicular, -1 when opposite.
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// Cross product with the same formula as a right-handed system; in our
/// left-handed axes cross(right, up) == forward.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
// t is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 runs past the end to 15.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Vec2 {
    float x = 0.f, y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin;
    // Not normalized here, so whoever sets it must supply a unit vector; otherwise the distance in
    // pointAt is no longer in metres.
    Vec3 direction{0.f, 0.f, 1.f};
    constexpr Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;

}  // namespace cf
