#pragma once
// Private to platform/gl: a large mesh's triangles sorted into square chunks
// over the ground plane, so the renderer can leave out the chunks the camera
// does not see and draw the ones no shadow reaches with a cheaper shader. The
// ground, the woods round it and what is strewn over it are each one mesh many
// times the size of the view.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace cf::gl {

struct MeshChunk {
    /// Range in the reordered index list, in indices (three a triangle).
    std::uint32_t firstIndex = 0, indexCount = 0;
    /// Bounds of the chunk's triangles, in mesh axes.
    Vec3 lo, hi;
};

/// Meshes at least this many triangles and this bounding radius (metres) are chunked.
constexpr std::size_t kChunkMinTriangles = 1000;
constexpr float kChunkMinRadius = 20.f;
/// Chunks along each side of a chunked mesh's bounds.
constexpr int kChunksPerSide = 16;

/// Sorts `mesh`'s triangles into a grid of `perSide` × `perSide` squares over its x–z
/// bounds, each triangle into the square of its centroid, squares row by row (x fastest).
/// `indices` receives the triangles in that order; the chunks that hold any are returned
/// in the same order, with their ranges and bounds. Every triangle is kept once, its
/// corners in their order. An empty or invalid mesh, or `perSide` < 1, gives no chunks.
std::vector<MeshChunk> chunkMesh(const Mesh& mesh, int perSide, std::vector<std::uint32_t>& indices);

}  // namespace cf::gl
