/*
 * Turns requests for simple solids into pieces of one growing mesh. Each shape call makes a fresh
 * primitive in the wanted colour, then moves, turns and stretches it into place under the kit's
 * current part, so the part must be set before the call. Beams and spikes work out centre, length
 * and turn from two end points.
 */
#include "game/models/ModelKit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshLibrary.h"

namespace cf::models {

// The sign of t picks the target: 0.5 becomes 0.6 at t 0.2, and 0.3 at t -0.4. Alpha is kept.
Color shade(Color c, float t) {
    auto f = [t](float v) { return std::clamp(t >= 0.f ? v + (1.f - v) * t : v * (1.f + t), 0.f, 1.f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

float hash01(float x, float z) {
    const float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
    return h - std::floor(h);
}

namespace {
void put(Mesh& m, const Mesh& shape, Vec3 at, Quat turn, Vec3 scale, MeshPart part) {
    m.append(shape, Mat4::trs(at, turn, scale), Color{}, static_cast<int>(part));
}
}  // namespace

void ModelKit::box(Vec3 size, Vec3 at, Color c, Vec3 turnDeg) {
    put(mesh, MeshLibrary::box(size, c), at, Quat::euler(turnDeg), Vec3::one(), part);
}

void ModelKit::ball(float radius, Vec3 at, Color c, Vec3 stretch, int segments, int rings) {
    put(mesh, MeshLibrary::sphere(radius, segments, rings, c), at, Quat::identity(), stretch, part);
}

void ModelKit::cylinder(float radius, float height, Vec3 at, Color c, Vec3 turnDeg, int segments) {
    put(mesh, MeshLibrary::cylinder(radius, height, segments, c), at, Quat::euler(turnDeg), Vec3::one(), part);
}

void ModelKit::cone(float radius, float height, Vec3 at, Color c, Vec3 turnDeg, int segments) {
    put(mesh, MeshLibrary::cone(radius, height, segments, c), at, Quat::euler(turnDeg), Vec3::one(), part);
}

// The cross product that gives the axis shrinks to nothing when the two directions are parallel,
// so both near-parallel cases return before it is normalised. Straight down gets a half turn about
// x.
Quat turnUpTo(Vec3 d) {
    const Vec3 up = Vec3::up();
    const float c = std::clamp(dot(up, d), -1.f, 1.f);
    if (c > 0.9999f) return Quat::identity();
    if (c < -0.9999f) return Quat::euler(180.f, 0.f, 0.f);
    const Vec3 axis = cross(up, d).normalized();
    return Quat::angleAxis(std::acos(c) * 57.2957795f, axis);
}

void ModelKit::beam(Vec3 a, Vec3 b, float thickness, Color c) {
    const Vec3 d = b - a;
    const float length = d.magnitude();
    // Coincident ends have no direction to divide out, so nothing is added.
    if (length <= 1e-5f) return;
    put(mesh, MeshLibrary::box({thickness, length, thickness}, c), (a + b) * 0.5f, turnUpTo(d / length), Vec3::one(),
        part);
}

void ModelKit::spike(Vec3 base, Vec3 tip, float radius, Color c, int segments) {
    const Vec3 d = tip - base;
    const float length = d.magnitude();
    if (length <= 1e-5f) return;
    put(mesh, MeshLibrary::cone(radius, length, segments, c), (base + tip) * 0.5f, turnUpTo(d / length),
        Vec3::one(), part);
}

void ModelKit::add(const Mesh& other, const Mat4& transform) { mesh.append(other, transform); }

}  // namespace cf::models
