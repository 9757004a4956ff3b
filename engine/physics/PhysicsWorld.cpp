/*
 * Builds shape descriptions, one builder per kind: each sets the kind and its own fields and
 * leaves the rest at their defaults. No limit is checked here, so a zero radius passes through
 * unchanged.
 */
#include "engine/physics/PhysicsWorld.h"

#include <utility>

namespace cf {

ShapeDesc ShapeDesc::box(Vec3 halfExtents, Vec3 center) {
    ShapeDesc s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::sphere(float radius, Vec3 center) {
    ShapeDesc s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, Vec3 center) {
    ShapeDesc s;
    s.kind = Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

// Takes no center, so the default stays; a caller that needs an offset sets it on the result, as
// Collider::shapeDesc() does.
ShapeDesc ShapeDesc::heightfield(int columns, int rows, float cellSize, std::vector<float> heights) {
    ShapeDesc s;
    s.kind = Kind::Heightfield;
    s.columns = columns;
    s.rows = rows;
    s.cellSize = cellSize;
    s.heights = std::move(heights);
    return s;
}

ShapeDesc ShapeDesc::triangleMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDesc s;
    s.kind = Kind::TriangleMesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

}  // namespace cf
