#pragma once
// Meshes by name, as MeshRenderer components refer to them, and the
// procedural primitives that troop, prop and terrain models are built from.
// Every primitive is flat-shaded (faces share no vertices) and low-poly.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace cf {

class MeshLibrary {
public:
    /// The names addPrimitives() fills in: unit-sized shapes in white, for tinting.
    /// "box" (1 m cube), "sphere" (1 m across), "cylinder" and "cone" (1 m across,
    /// 1 m high), "capsule" (1 m across, 2 m high), all centred on the origin;
    /// "plane" (10 × 10 m in x and z, facing up); "quad" (1 × 1 m in x and y, facing -z).
    static const std::vector<std::string>& primitiveNames();

    /// Adds the primitives listed by primitiveNames(), replacing meshes of those names.
    void addPrimitives();

    /// Adds mesh `name`, or replaces the mesh of that name. A mesh that fails
    /// Mesh::validate() is refused with one log line naming it; returns whether it was stored.
    bool add(std::string name, Mesh mesh);
    /// Removes mesh `name`; false when there was none.
    bool remove(std::string_view name);
    /// The mesh named `name`, or null. The pointer stays valid until that mesh is
    /// replaced or removed.
    const Mesh* find(std::string_view name) const;
    /// Changes whenever mesh `name` is added or replaced (never repeating a value);
    /// 0 when there is none. A renderer uploads the mesh again when it changes.
    std::uint64_t revision(std::string_view name) const;
    /// Names of every mesh, sorted.
    std::vector<std::string> names() const;
    std::size_t size() const { return m_meshes.size(); }

    // --- procedural primitives (metres) --------------------------------------
    /// A box of `size`, centred on the origin.
    static Mesh box(Vec3 size, Color color = {});
    /// A UV sphere of `radius` with `segments` around (3..64) and `rings` from pole to pole (2..32).
    static Mesh sphere(float radius, int segments = 12, int rings = 8, Color color = {});
    /// An upright cylinder of `radius` and `height`, centred on the origin, `segments` around (3..64).
    static Mesh cylinder(float radius, float height, int segments = 12, Color color = {});
    /// An upright cone with its base of `radius` at y = -height/2 and its tip at +height/2.
    static Mesh cone(float radius, float height, int segments = 12, Color color = {});
    /// An upright capsule `height` tall overall (at least 2 × radius), centred on the origin.
    static Mesh capsule(float radius, float height, int segments = 12, int rings = 4, Color color = {});
    /// A flat grid of `sizeX` × `sizeZ` on y = 0, facing up, centred, split into cells (1..1024 each way).
    static Mesh planeGrid(float sizeX, float sizeZ, int cellsX = 1, int cellsZ = 1, Color color = {});
    /// Colour of one terrain face from its centre and unit normal.
    using FaceColor = std::function<Color(Vec3 centre, Vec3 normal)>;
    /// Terrain from `heights` (metres), a grid of `columns` × `rows` samples, row by row
    /// along +z, each row along +x, `cellSize` apart, centred on the origin in x and z.
    /// [Limit: columns, rows >= 2; heights.size() == columns * rows; otherwise an empty mesh and one log line]
    /// Faces are coloured by `color` (grass on flat ground, rock on steep slopes when null).
    static Mesh heightfield(const std::vector<float>& heights, int columns, int rows, float cellSize,
                            const FaceColor& color = nullptr);

private:
    struct Entry {
        Mesh mesh;
        std::uint64_t revision = 0;
    };
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> m_meshes;
    std::uint64_t m_lastRevision = 0;  // shared by all names, so a re-added name never repeats one
};

}  // namespace cf
