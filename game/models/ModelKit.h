#pragma once
// The small toolkit every troop, prop and effect model is put together with:
// a mesh under construction plus shorthands that place the library's
// primitives in the model's axes (metres; origin at the feet, front towards
// +z, x to the right) on a pose part.
#include "engine/core/Quat.h"
#include "engine/render/Mesh.h"

namespace cf::models {

/// Colour from 0..255 channels, so palettes read like paint swatches.
constexpr Color rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }
/// `c` lightened (t > 0) towards white or darkened (t < 0) towards black.
Color shade(Color c, float t);
/// A value in [0, 1) that looks random but is the same for a point on every run,
/// so scattered scenery and colour variation come out the same each time.
float hash01(float x, float z);

class ModelKit {
public:
    Mesh mesh;

    /// Parts placed from here on go on `part` until it is changed.
    MeshPart part = MeshPart::Body;

    void box(Vec3 size, Vec3 at, Color c, Vec3 turnDeg = {});
    void ball(float radius, Vec3 at, Color c, Vec3 stretch = Vec3::one(), int segments = 8, int rings = 5);
    void cylinder(float radius, float height, Vec3 at, Color c, Vec3 turnDeg = {}, int segments = 8);
    void cone(float radius, float height, Vec3 at, Color c, Vec3 turnDeg = {}, int segments = 8);
    /// A beam of square section `thickness` from `a` to `b`.
    void beam(Vec3 a, Vec3 b, float thickness, Color c);
    /// A cone from its base centre `base` to its tip `tip`.
    void spike(Vec3 base, Vec3 tip, float radius, Color c, int segments = 5);
    /// Appends a finished mesh moved by `transform`, keeping its parts.
    void add(const Mesh& other, const Mat4& transform);

    void pivot(MeshPart p, Vec3 at) { mesh.pivots[static_cast<int>(p)] = at; }
};

/// Quaternion turning +y onto `direction` (unit length), the shortest way.
Quat turnUpTo(Vec3 direction);

}  // namespace cf::models
