#include "engine/render/MeshLod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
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

namespace {

// A corner's position, colour and part, bit for bit.
struct CornerKey {
    std::array<std::uint32_t, 8> bits;
    bool operator==(const CornerKey& o) const { return bits == o.bits; }
};

struct CornerKeyHash {
    std::size_t operator()(const CornerKey& k) const {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (std::uint32_t b : k.bits) h = (h ^ b) * 0x100000001b3ull;
        return static_cast<std::size_t>(h);
    }
};

std::uint32_t bitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace

Mesh withSharedCorners(const Mesh& mesh) {
    if (!mesh.validate().empty()) return mesh;
    Mesh out;
    out.pivots = mesh.pivots;
    std::unordered_map<CornerKey, std::vector<std::uint32_t>, CornerKeyHash> vertices;
    std::vector<bool> leads;  // the vertex's normal is the face's it leads
    auto keyOf = [&](std::uint32_t v) {
        const Vec3 p = mesh.positions[v];
        const Color c = mesh.colors[v];
        return CornerKey{{bitsOf(p.x), bitsOf(p.y), bitsOf(p.z), bitsOf(c.r), bitsOf(c.g), bitsOf(c.b), bitsOf(c.a),
                          mesh.parts[v]}};
    };
    auto add = [&](std::uint32_t v, Vec3 normal, bool leading) {
        const auto index = static_cast<std::uint32_t>(out.positions.size());
        out.positions.push_back(mesh.positions[v]);
        out.normals.push_back(normal);
        out.colors.push_back(mesh.colors[v]);
        out.parts.push_back(mesh.parts[v]);
        leads.push_back(leading);
        return index;
    };
    // A vertex of corner `v` that can lead a face of `normal`: one leading with that normal
    // already, else one leading none yet (it takes the normal); none when all lead others.
    auto leader = [&](std::uint32_t v, Vec3 normal) -> std::optional<std::uint32_t> {
        const auto it = vertices.find(keyOf(v));
        if (it == vertices.end()) return std::nullopt;
        for (std::uint32_t o : it->second)
            if (leads[o] && out.normals[o] == normal) return o;
        for (std::uint32_t o : it->second)
            if (!leads[o]) return o;
        return std::nullopt;
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t corner[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vec3 normal = mesh.normals[corner[2]];
        // The face keeps its winding whichever corner comes last: (a b c), (b c a), (c a b).
        int last = 2;
        std::optional<std::uint32_t> lead;
        for (int k : {2, 0, 1})
            if ((lead = leader(corner[k], normal))) {
                last = k;
                break;
            }
        if (lead) {
            out.normals[*lead] = normal;
            leads[*lead] = true;
        } else {
            lead = add(corner[2], normal, true);
            vertices[keyOf(corner[2])].push_back(*lead);
        }
        std::uint32_t emitted[3];
        for (int k = 0; k < 2; ++k) {
            const std::uint32_t v = corner[(last + 1 + k) % 3];
            auto& alike = vertices[keyOf(v)];
            if (alike.empty()) alike.push_back(add(v, mesh.normals[v], false));
            emitted[k] = alike.front();
        }
        emitted[2] = *lead;
        out.indices.insert(out.indices.end(), {emitted[0], emitted[1], emitted[2]});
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
