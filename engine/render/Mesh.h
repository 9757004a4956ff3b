#pragma once
// A triangle mesh in the object's own axes (metres): positions, normals,
// vertex colours and a pose part per vertex, with triangles as index triples.
//
// Winding: a triangle (a, b, c) faces the side its normal cross(b - a, c - a)
// points to. In our left-handed axes that side sees the corners go clockwise;
// the renderer culls the other side.
//
// Parts let the vertex shader pose a unit without bones: every vertex belongs
// to one part, and each part turns about its pivot according to the object's
// animation state (arms swing when walking, the weapon arm winds up and
// strikes on attacks, the whole mesh falls on death).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Mat4.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Field.h"

namespace cf {

/// Pose channel of a vertex. Body, Head and the arms lean with the torso; the
/// Weapon follows the right arm; Fixed moves only when the whole object falls
/// or sinks. Mount moves with the whole object, walking bob included (a
/// beast's body, a rider's seat, a siege engine's frame). A four-legged mount
/// steps on LeftLeg/RightLeg (its front legs) and the two hind legs, crosswise.
enum class MeshPart : std::uint8_t {
    Body = 0, Head, LeftArm, RightArm, LeftLeg, RightLeg, Weapon, Fixed, Mount, LeftHindLeg, RightHindLeg
};
constexpr int kMeshPartCount = 11;

struct Mesh {
    std::vector<Vec3> positions;
    /// Unit normals, one per position.
    std::vector<Vec3> normals;
    /// One per position; alpha is used by transparent materials only.
    std::vector<Color> colors;
    /// MeshPart values, one per position.
    std::vector<std::uint8_t> parts;
    /// Three per triangle, each < positions.size().
    std::vector<std::uint32_t> indices;
    /// Point each part turns about, in mesh axes (metres), indexed by MeshPart:
    /// hips for Body and the legs, neck for Head, shoulders for the arms, the hand
    /// for Weapon, a mount's shoulders and haunches for its legs. Legs and arms
    /// turn about an axis across the body, so only a pivot's height and depth
    /// matter. Meshes made of primitives keep them at the origin.
    std::array<Vec3, kMeshPartCount> pivots{};

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    /// Adds one flat triangle facing cross(b - a, c - a); degenerate triangles get an up normal.
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, MeshPart part = MeshPart::Body);
    /// Adds a flat quad (a, b, c, d in order round its edge), facing cross(b - a, c - a).
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, MeshPart part = MeshPart::Body);
    /// Appends `other` moved by `transform` (normals follow, a mirroring transform keeps
    /// the faces outward), its colours multiplied by `tint`. `part` overrides the parts
    /// of the appended vertices unless it is negative.
    void append(const Mesh& other, const Mat4& transform = Mat4::identity(), Color tint = {}, int part = -1);
    /// Sets every vertex's colour.
    void setColor(Color color);
    /// Puts every vertex in `part`.
    void setPart(MeshPart part);

    /// Empty when the arrays fit together; otherwise what is wrong, in one line.
    std::string validate() const;
    /// Axis-aligned bounds of the positions; both zero for an empty mesh.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

}  // namespace cf
