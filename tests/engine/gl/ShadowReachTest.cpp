// The grid of where shadows can fall and the chunks of a large mesh: what lets the
// renderer draw the ground without the shadow lookup where no shadow reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "platform/gl/internal/MeshChunks.h"
#include "platform/gl/internal/ShadowReach.h"

using namespace cf;
using cf::gl::ShadowReach;

TEST(ShadowReachTest, ACasterReachesWhatItsCircleCoversAndNothingFarOff) {
    ShadowReach reach;
    EXPECT_FALSE(reach.any());
    EXPECT_FALSE(reach.reaches(-1.f, -1.f, 1.f, 1.f)) << "an empty map shadows nothing";
    reach.addCaster(0.2f, -0.3f, 0.01f);
    EXPECT_TRUE(reach.any());
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        bool reached;
    };
    const Case cases[] = {
        {"a rectangle round the caster", 0.1f, -0.4f, 0.3f, -0.2f, true},
        {"a point inside its circle", 0.205f, -0.305f, 0.205f, -0.305f, true},
        {"a rectangle a quarter of the map away", 0.5f, -0.3f, 0.7f, -0.1f, false},
        {"the other side of the map", -0.9f, 0.6f, -0.7f, 0.9f, false},
        {"a rectangle wholly past the map", 1.5f, -0.4f, 2.f, -0.2f, false},
        {"the whole map and more", -3.f, -3.f, 3.f, 3.f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(reach.reaches(c.x0, c.y0, c.x1, c.y1), c.reached) << c.what;
    reach.clear();
    EXPECT_FALSE(reach.reaches(0.1f, -0.4f, 0.3f, -0.2f)) << "cleared";
}

TEST(ShadowReachTest, CastersAtTheEdgeOrOffTheMapAndNonsenseValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    ShadowReach reach;
    reach.addCaster(5.f, 0.f, 0.5f);  // off the map: its shadow is not in it
    reach.addCaster(nan, 0.f, 0.1f);
    reach.addCaster(0.f, 0.f, nan);
    EXPECT_FALSE(reach.any());
    reach.reaches(nan, nan, nan, nan);  // must not crash
    // A caster whose circle pokes over the edge reaches the map's edge cells.
    reach.addCaster(1.05f, 0.f, 0.1f);
    EXPECT_TRUE(reach.reaches(0.98f, -0.02f, 1.f, 0.02f));
    EXPECT_FALSE(reach.reaches(-1.f, -0.02f, -0.9f, 0.02f));
    // A huge caster covers everything without overflowing the grid.
    reach.addCaster(0.f, 0.f, inf);
    EXPECT_TRUE(reach.reaches(-1.f, -1.f, -0.99f, -0.99f));
}

namespace {

// Triangles as sorted corner triples, for comparing two index lists as sets.
std::vector<std::array<std::uint32_t, 3>> triangles(const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> t;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) t.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(t.begin(), t.end());
    return t;
}

}  // namespace

TEST(MeshChunksTest, EveryTriangleLandsOnceInTheChunkThatBoundsIt) {
    // A rolling terrain 40 m across, 20 × 20 cells.
    std::vector<float> heights(21 * 21);
    for (int j = 0; j < 21; ++j)
        for (int i = 0; i < 21; ++i) heights[std::size_t(j) * 21 + i] = std::sin(float(i) * 0.7f) * std::cos(float(j) * 0.4f);
    const Mesh mesh = MeshLibrary::heightfield(heights, 21, 21, 2.f);
    ASSERT_EQ(mesh.triangleCount(), 800u);
    for (int perSide : {1, 3, 8}) {
        std::vector<std::uint32_t> order;
        const std::vector<gl::MeshChunk> chunks = gl::chunkMesh(mesh, perSide, order);
        ASSERT_FALSE(chunks.empty());
        EXPECT_LE(chunks.size(), std::size_t(perSide * perSide));
        EXPECT_EQ(triangles(order), triangles(mesh.indices)) << perSide << " a side: the same triangles";
        // Chunks follow one another without gaps and their bounds hold their corners.
        std::uint32_t next = 0;
        for (const gl::MeshChunk& c : chunks) {
            EXPECT_EQ(c.firstIndex, next);
            EXPECT_GT(c.indexCount, 0u);
            EXPECT_EQ(c.indexCount % 3, 0u);
            next = c.firstIndex + c.indexCount;
            for (std::uint32_t k = c.firstIndex; k < next; ++k) {
                const Vec3 p = mesh.positions[order[k]];
                EXPECT_TRUE(p.x >= c.lo.x && p.x <= c.hi.x && p.y >= c.lo.y && p.y <= c.hi.y && p.z >= c.lo.z &&
                            p.z <= c.hi.z);
            }
        }
        EXPECT_EQ(next, mesh.indices.size());
        if (perSide == 8) {
            EXPECT_LT(chunks.front().hi.x - chunks.front().lo.x, 8.f) << "chunks are a part of the mesh";
        }
    }
    // Nothing to chunk.
    std::vector<std::uint32_t> order{1, 2, 3};
    EXPECT_TRUE(gl::chunkMesh(Mesh{}, 4, order).empty());
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(gl::chunkMesh(mesh, 0, order).empty());
    Mesh broken = mesh;
    broken.indices.push_back(100000);
    EXPECT_TRUE(gl::chunkMesh(broken, 4, order).empty());
}
