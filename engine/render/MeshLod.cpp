#include "engine/render/MeshLod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace cf {

namespace {

struct CellKey {
    std::int32_t x, y, z;
    std::uint8_t part;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z && part == o.part; }
};

struct CellKeyHash {
    std::size_t operator()(const CellKey& k) const {
        std::uint64_t h = static_cast<std::uint32_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.y)) + 0x7F4A7C15ull + (h << 6) + (h >> 2));
        h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.z)) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2));
        return static_cast<std::size_t>(h ^ k.part);
    }
};

std::int32_t cellOf(float v, float cell) {
    const float c = std::floor(v / cell);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}

}  // namespace

Mesh simplifiedMesh(const Mesh& mesh, float cell) {
    if (!(cell > 0.f) || !mesh.validate().empty()) return mesh;
    // Every corner joins the cluster of its grid cell and part; a cluster stands at the
    // mean of its corners, so a flat face keeps its plane.
    std::unordered_map<CellKey, std::uint32_t, CellKeyHash> clusterOf;
    std::vector<Vec3> sum;
    std::vector<float> count;
    std::vector<std::uint32_t> cornerCluster(mesh.vertexCount());
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
        const Vec3 p = mesh.positions[v];
        const CellKey key{cellOf(p.x, cell), cellOf(p.y, cell), cellOf(p.z, cell), mesh.parts[v]};
        auto [it, added] = clusterOf.try_emplace(key, static_cast<std::uint32_t>(sum.size()));
        if (added) {
            sum.push_back({});
            count.push_back(0.f);
        }
        sum[it->second] += p;
        count[it->second] += 1.f;
        cornerCluster[v] = it->second;
    }

    // A detail that straddles a grid line falls into two clusters a hair apart and would
    // stay as a sliver: clusters of one part whose means lie within kJoinShare of a cell of
    // each other, in neighbouring cells, join into one.
    constexpr float kJoinShare = 0.4f;
    std::vector<std::uint32_t> root(sum.size());
    for (std::uint32_t i = 0; i < root.size(); ++i) root[i] = i;
    auto find = [&](std::uint32_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    std::vector<Vec3> mean(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i) mean[i] = sum[i] / count[i];
    const float joinSq = (kJoinShare * cell) * (kJoinShare * cell);
    for (const auto& [key, index] : clusterOf)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    if (dx == 0 && dy == 0 && dz == 0) continue;
                    const auto other = clusterOf.find(CellKey{key.x + dx, key.y + dy, key.z + dz, key.part});
                    if (other == clusterOf.end() || (mean[index] - mean[other->second]).sqrMagnitude() > joinSq) continue;
                    const std::uint32_t a = find(index), b = find(other->second);
                    if (a != b) root[std::max(a, b)] = std::min(a, b);
                }
    // Joined clusters stand at the mean of all their corners.
    std::vector<Vec3> joinedSum(sum.size());
    std::vector<float> joinedCount(sum.size(), 0.f);
    for (std::uint32_t i = 0; i < sum.size(); ++i) {
        joinedSum[find(i)] += sum[i];
        joinedCount[find(i)] += count[i];
    }
    for (std::uint32_t& c : cornerCluster) c = find(c);
    sum = std::move(joinedSum);
    count = std::move(joinedCount);

    Mesh out;
    out.pivots = mesh.pivots;
    std::set<std::array<std::uint32_t, 3>> seen;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t corners[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        std::array<std::uint32_t, 3> c{cornerCluster[corners[0]], cornerCluster[corners[1]], cornerCluster[corners[2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;  // collapsed into a line or a point
        // The same three clusters in the same turning order are the same face: keep one.
        std::array<std::uint32_t, 3> turned = c;
        std::rotate(turned.begin(), std::min_element(turned.begin(), turned.end()), turned.end());
        if (!seen.insert(turned).second) continue;
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = sum[c[k]] / count[c[k]];
        const Vec3 n = cross(p[1] - p[0], p[2] - p[0]);
        if (n.sqrMagnitude() < 1e-12f * cell * cell * cell * cell) continue;
        const Vec3 normal = n.normalized();
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        for (int k = 0; k < 3; ++k) {
            out.positions.push_back(p[k]);
            out.normals.push_back(normal);
            out.colors.push_back(mesh.colors[corners[k]]);
            out.parts.push_back(mesh.parts[corners[k]]);
        }
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    }
    return out;
}

int lodLevelFor(float radius, float distance, float pixelsPerMetre) {
    if (!(distance > 0.f) || !(radius > 0.f) || !(pixelsPerMetre > 0.f)) return 0;
    const float pixelsPerMetreThere = pixelsPerMetre / distance;
    int level = 0;
    for (int l = 1; l < kLodLevels; ++l)
        if (kLodCellShare[l] * radius * pixelsPerMetreThere <= kLodPixelError) level = l;
    return level;
}

}  // namespace cf
