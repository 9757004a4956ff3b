#pragma once
// 4×4 float matrix, column-major as OpenGL takes it: element (row r, column c)
// is m[c * 4 + r], and a matrix multiplies column vectors (M * v). Points are
// (x, y, z, 1), directions (x, y, z, 0).
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace cf {

struct Vec4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vec3 xyz() const { return {x, y, z}; }
};

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 identity() { return {}; }
    /// Element at `row`, `col` (0..3).
    constexpr float& at(int row, int col) { return m[col * 4 + row]; }
    constexpr float at(int row, int col) const { return m[col * 4 + row]; }
    /// The 16 floats in column-major order, for glUniformMatrix4fv(..., GL_FALSE, ...).
    constexpr const float* data() const { return m; }

    static constexpr Mat4 translation(Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    /// The rotation of a unit quaternion.
    static constexpr Mat4 rotation(Quat q) {
        // Columns are the images of the unit axes under q.
        Mat4 r;
        const Vec3 cols[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
        for (int c = 0; c < 3; ++c) {
            r.at(0, c) = cols[c].x;
            r.at(1, c) = cols[c].y;
            r.at(2, c) = cols[c].z;
        }
        return r;
    }
    static constexpr Mat4 scale(Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    /// Translation × rotation × scale: the local-to-parent matrix of a transform.
    static constexpr Mat4 trs(Vec3 t, Quat q, Vec3 s) { return translation(t) * rotation(q) * scale(s); }

    constexpr Mat4 operator*(const Mat4& b) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float s = 0.f;
                for (int k = 0; k < 4; ++k) s += at(row, k) * b.at(k, col);
                r.at(row, col) = s;
            }
        return r;
    }
    constexpr Vec4 operator*(Vec4 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
                at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
    }
    /// Transforms a point (w = 1) by an affine matrix; no perspective divide.
    constexpr Vec3 transformPoint(Vec3 p) const { return (*this * Vec4(p, 1.f)).xyz(); }
    /// Transforms a direction (w = 0): translation is ignored.
    constexpr Vec3 transformDirection(Vec3 d) const { return (*this * Vec4(d, 0.f)).xyz(); }
};

}  // namespace cf
