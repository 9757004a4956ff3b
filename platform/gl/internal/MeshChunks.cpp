/*
 * Sorts a mesh's triangles into a perSide by perSide grid over x and z, so that each occupied cell
 * becomes one contiguous index range with its own bounds. One pass assigns and counts triangles, a
 * second writes their indices out by cell, and a third boxes each range. Vertices are not copied,
 * so the new indices still refer to the mesh's own positions.
 */
#include "platform/gl/internal/MeshChunks.h"

#include <algorithm>
#include <cmath>

namespace cf::gl {

std::vector<MeshChunk> chunkMesh(const Mesh& mesh, int perSide, std::vector<std::uint32_t>& indices) {
    indices.clear();
    if (perSide < 1 || mesh.empty() || !mesh.validate().empty()) return {};
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    // The minimum span avoids dividing by zero when the mesh is flat along an axis.
    const float spanX = std::max(hi.x - lo.x, 1e-6f), spanZ = std::max(hi.z - lo.z, 1e-6f);
    auto cell = [&](float v, float start, float span) {
        const float c = std::floor((v - start) / span * static_cast<float>(perSide));
        // The far edge needs the clamp: with 4 cells over 0..8, v = 8 gives 4, which becomes 3.
        return static_cast<int>(std::clamp(c, 0.f, static_cast<float>(perSide - 1)));
    };
    const std::size_t triangles = mesh.triangleCount();
    const auto cells = static_cast<std::size_t>(perSide) * static_cast<std::size_t>(perSide);
    std::vector<std::uint32_t> cellOf(triangles);
    std::vector<std::uint32_t> count(cells, 0);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vec3 a = mesh.positions[mesh.indices[t * 3]], b = mesh.positions[mesh.indices[t * 3 + 1]],
                   c = mesh.positions[mesh.indices[t * 3 + 2]];
        const Vec3 centroid = (a + b + c) / 3.f;
        cellOf[t] = static_cast<std::uint32_t>(cell(centroid.z, lo.z, spanZ) * perSide + cell(centroid.x, lo.x, spanX));
        ++count[cellOf[t]];
    }
    // Counting sort: each cell's triangles in their original order.
    std::vector<std::uint32_t> start(cells, 0);
    // Counted in triangles: counts 2, 0, 3 give starts 0, 2, 2.
    for (std::size_t i = 1; i < cells; ++i) start[i] = start[i - 1] + count[i - 1];
    std::vector<std::uint32_t> next = start;
    indices.resize(mesh.indices.size());
    std::vector<MeshChunk> chunks;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t at = next[cellOf[t]]++;
        for (int k = 0; k < 3; ++k) indices[std::size_t(at) * 3 + k] = mesh.indices[t * 3 + k];
    }
    for (std::size_t i = 0; i < cells; ++i) {
        if (count[i] == 0) continue;
        MeshChunk chunk;
        chunk.firstIndex = start[i] * 3;
        chunk.indexCount = count[i] * 3;
        // Starts from a real vertex so the origin cannot stretch the box. Triangles are kept
        // whole, so neighbouring boxes may overlap.
        chunk.lo = chunk.hi = mesh.positions[indices[chunk.firstIndex]];
        for (std::uint32_t k = chunk.firstIndex; k < chunk.firstIndex + chunk.indexCount; ++k) {
            const Vec3 p = mesh.positions[indices[k]];
            chunk.lo = {std::min(chunk.lo.x, p.x), std::min(chunk.lo.y, p.y), std::min(chunk.lo.z, p.z)};
            chunk.hi = {std::max(chunk.hi.x, p.x), std::max(chunk.hi.y, p.y), std::max(chunk.hi.z, p.z)};
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

}  // namespace cf::gl
