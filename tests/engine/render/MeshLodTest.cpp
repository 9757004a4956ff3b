// Levels of detail: which level a mesh is drawn at from its size on screen,
// and what the coarser copies keep (faces that still matter, parts apart,
// well-formed arrays) and drop (detail smaller than the grid).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshLod.h"

using namespace cf;

namespace {

Mat4 at(Vec3 p) { return Mat4::trs(p, Quat::identity(), Vec3::one()); }

TEST(LevelOfDetail, LevelGrowsCoarserWithDistanceAndFinerOnALargerScreen) {
    // A unit of radius 1.2 m at 1280 x 720 with a 75 degree view: 469 pixels a metre at 1 m.
    const float ppm = 360.f / std::tan(37.5f * kDegToRad);
    struct Case {
        float distance;
        float pixelsPerMetre;
        int level;
    };
    const Case cases[] = {
        {3.f, ppm, 0},        {15.f, ppm, 0},  // close: every triangle shows
        {30.f, ppm, 1},       {40.f, ppm, 1},  // mid-field
        {60.f, ppm, 2},       {80.f, ppm, 2},   // far rows
        {120.f, ppm, 3},      {300.f, ppm, 3},  // across a mass battle's field and beyond
        {45.f, ppm * 3.f, 0},                   // the same spot on a screen three times as tall
        {0.f, ppm, 0},        {-5.f, ppm, 0},  // at or behind the eye: never coarser
        {std::numeric_limits<float>::quiet_NaN(), ppm, 0}, {30.f, 0.f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(lodLevelFor(1.2f, c.distance, c.pixelsPerMetre), c.level) << c.distance;
    // Monotonic: never finer further away.
    int last = 0;
    for (float d = 1.f; d < 500.f; d *= 1.1f) {
        const int l = lodLevelFor(1.2f, d, ppm);
        EXPECT_GE(l, last) << d;
        last = l;
    }
    EXPECT_EQ(last, kLodLevels - 1);
}

TEST(LevelOfDetail, CoarserCopyDropsSmallDetailAndKeepsLargeFacesAndParts) {
    Mesh m;
    m.append(MeshLibrary::box({1.f, 2.f, 1.f}), at({0.f, 1.f, 0.f}), {}, static_cast<int>(MeshPart::Body));
    for (int i = 0; i < 20; ++i)  // rivets: 4 cm boxes on the body
        m.append(MeshLibrary::box({0.04f, 0.04f, 0.04f}), at({0.52f, 0.2f + 0.08f * float(i), 0.f}), {},
                 static_cast<int>(MeshPart::Body));
    // An arm box overlapping the body: another part, so it must not merge into it.
    m.append(MeshLibrary::box({0.3f, 1.f, 0.3f}), at({0.6f, 1.2f, 0.f}), {}, static_cast<int>(MeshPart::RightArm));
    m.pivots[static_cast<int>(MeshPart::RightArm)] = {0.6f, 1.7f, 0.f};
    ASSERT_EQ(m.triangleCount(), 22u * 12u);

    const Mesh fine = simplifiedMesh(m, 0.01f);
    EXPECT_EQ(fine.triangleCount(), m.triangleCount()) << "a grid finer than every detail keeps it all";
    const Mesh coarse = simplifiedMesh(m, 0.25f);
    EXPECT_EQ(coarse.validate(), "");
    EXPECT_LE(coarse.triangleCount(), 24u) << "the rivets are gone, the two boxes stay";
    EXPECT_GE(coarse.triangleCount(), 12u);
    bool arm = false, body = false;
    for (std::uint8_t p : coarse.parts) {
        arm |= p == static_cast<std::uint8_t>(MeshPart::RightArm);
        body |= p == static_cast<std::uint8_t>(MeshPart::Body);
    }
    EXPECT_TRUE(arm && body) << "both parts keep faces of their own";
    EXPECT_EQ(coarse.pivots[static_cast<int>(MeshPart::RightArm)], m.pivots[static_cast<int>(MeshPart::RightArm)]);
    // Every face's normal follows its winding, so lighting and culling stay right.
    for (std::size_t t = 0; t < coarse.indices.size(); t += 3) {
        const Vec3 a = coarse.positions[coarse.indices[t]], b = coarse.positions[coarse.indices[t + 1]],
                   c = coarse.positions[coarse.indices[t + 2]];
        EXPECT_GT(dot(cross(b - a, c - a).normalized(), coarse.normals[coarse.indices[t]]), 0.99f);
    }
    // No grid: the mesh as it is; a broken mesh comes back unchanged rather than half-read.
    EXPECT_EQ(simplifiedMesh(m, 0.f).triangleCount(), m.triangleCount());
    Mesh broken = m;
    broken.indices.push_back(100000);
    EXPECT_EQ(simplifiedMesh(broken, 0.25f).indices.size(), broken.indices.size());
}

// Shared corners draw the same faces: each face's three corners in its turning order, with
// their positions, colours and parts, and its normal on the corner GL lights it from (the
// last); corners alike share a vertex, so a flat mesh needs about one vertex a face.
TEST(LevelOfDetail, SharedCornersKeepEveryFaceAndItsLightFromFewerVertices) {
    Mesh m;
    m.append(MeshLibrary::box({1.f, 2.f, 1.f}, {0.8f, 0.2f, 0.2f, 1.f}), at({0.f, 1.f, 0.f}), {},
             static_cast<int>(MeshPart::Body));
    m.append(MeshLibrary::box({0.3f, 1.f, 0.3f}, {0.2f, 0.2f, 0.8f, 1.f}), at({0.6f, 1.2f, 0.f}), {},
             static_cast<int>(MeshPart::RightArm));
    const Mesh coarse = simplifiedMesh(m, 0.25f);  // three corners of its own a face
    ASSERT_EQ(coarse.vertexCount(), 3 * coarse.triangleCount());
    const Mesh shared = withSharedCorners(coarse);
    EXPECT_EQ(shared.validate(), "");
    ASSERT_EQ(shared.triangleCount(), coarse.triangleCount());
    EXPECT_LE(shared.vertexCount(), coarse.triangleCount() + coarse.triangleCount() / 4);
    EXPECT_EQ(shared.pivots, coarse.pivots);
    auto corner = [](const Mesh& mesh, std::size_t i) {
        const std::uint32_t v = mesh.indices[i];
        const Color c = mesh.colors[v];
        return std::tuple(mesh.positions[v].x, mesh.positions[v].y, mesh.positions[v].z, c.r, c.g, c.b, mesh.parts[v]);
    };
    for (std::size_t t = 0; t < coarse.indices.size(); t += 3) {
        // The same corners, turned at most: winding and culling stay.
        int turn = -1;
        for (int k = 0; k < 3 && turn < 0; ++k)
            if (corner(shared, t) == corner(coarse, t + k) && corner(shared, t + 1) == corner(coarse, t + (k + 1) % 3) &&
                corner(shared, t + 2) == corner(coarse, t + (k + 2) % 3))
                turn = k;
        ASSERT_GE(turn, 0) << "face " << t / 3;
        EXPECT_EQ(shared.normals[shared.indices[t + 2]], coarse.normals[coarse.indices[t + 2]]) << "face " << t / 3;
    }
    // A broken mesh comes back as it is.
    Mesh broken = coarse;
    broken.indices.push_back(100000);
    EXPECT_EQ(withSharedCorners(broken).indices, broken.indices);
}

}  // namespace
