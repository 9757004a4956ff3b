// Procedural meshes are well formed, face outwards with the winding the
// renderer culls by, and keep doing so when moved or mirrored; the library
// refuses broken meshes and tells a renderer when a mesh changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/MeshLibrary.h"

using namespace cf;

namespace {

// Every triangle's stored normal matches its winding, and points away from `inside`.
void expectOutward(const Mesh& m, Vec3 inside, const std::string& what) {
    // Validation comes first because the loop below indexes positions and normals without checks.
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_EQ(m.validate(), "") << what;
    ASSERT_FALSE(m.empty()) << what;
    int bad = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // The cross product of two edges points where the winding says the face looks, and its
        // length is twice the triangle's area.
        const Vec3 wound = cross(b - a, c - a);
        // The limit is on the squared length, so triangles with an area below about 5e-7 are
        // skipped; their direction would be mostly rounding noise.
        if (wound.sqrMagnitude() < 1e-12f) continue;  // degenerate slivers at poles carry no face
        const Vec3 n = m.normals[m.indices[t]];
        const Vec3 centre = (a + b + c) / 3.f;
        // A cosine of 0.99 allows about 8 degrees between the winding and the stored normal. The
        // second test needs a shape whose faces can all be seen from `inside`, as with the convex
        // solids used here.
        if (dot(wound.normalized(), n) < 0.99f || dot(n, centre - inside) <= 0.f) ++bad;
    }
    // Counting first gives one failure for a mesh instead of one for each bad triangle.
    EXPECT_EQ(bad, 0) << what << ": faces turned inwards or normals off their winding";
}

void expectBounds(const Mesh& m, Vec3 lo, Vec3 hi, float tol, const std::string& what) {
    const Vec3 a = m.boundsMin(), b = m.boundsMax();
    EXPECT_NEAR(a.x, lo.x, tol) << what;
    EXPECT_NEAR(a.y, lo.y, tol) << what;
    EXPECT_NEAR(a.z, lo.z, tol) << what;
    EXPECT_NEAR(b.x, hi.x, tol) << what;
    EXPECT_NEAR(b.y, hi.y, tol) << what;
    EXPECT_NEAR(b.z, hi.z, tol) << what;
}

TEST(MeshLibraryTest, PrimitivesAreClosedOutwardAndOfTheirSize) {
    struct Case {
        const char* name;
        Mesh mesh;
        Vec3 lo, hi;
        float tol;  // faceted round shapes fall inside their ideal bounds
    };
    // The three-sided cone needs the wide tolerance: with one corner on an axis, the opposite edge
    // lies at half the radius, 0.5 short of the ideal bound. The short capsule's length equals
    // twice its radius, which leaves no straight middle part.
    const Case cases[] = {
        {"box", MeshLibrary::box({2.f, 1.f, 4.f}), {-1, -0.5f, -2}, {1, 0.5f, 2}, 1e-6f},
        {"sphere", MeshLibrary::sphere(1.f, 12, 8), {-1, -1, -1}, {1, 1, 1}, 0.05f},
        {"cylinder", MeshLibrary::cylinder(0.5f, 3.f, 8), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, 0.05f},
        {"cone", MeshLibrary::cone(1.f, 2.f, 3), {-1, -1, -1}, {1, 1, 1}, 0.55f},
        {"capsule", MeshLibrary::capsule(0.5f, 3.f, 10, 3), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, 0.05f},
        {"short capsule", MeshLibrary::capsule(0.5f, 1.f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 0.05f},
    };
    for (const Case& c : cases) {
        expectOutward(c.mesh, Vec3{}, c.name);
        expectBounds(c.mesh, c.lo, c.hi, c.tol, c.name);
    }
    // Out-of-range detail is clamped, not trusted.
    EXPECT_EQ(MeshLibrary::sphere(1.f, 1, 1).validate(), "");
    // Asking for 100000 sides gives as many triangles as asking for 64, so the detail stops
    // growing there at the latest.
    EXPECT_EQ(MeshLibrary::cylinder(1.f, 1.f, 100000).triangleCount(), MeshLibrary::cylinder(1.f, 1.f, 64).triangleCount());
}

TEST(MeshLibraryTest, GridAndTerrainFaceUp) {
    const Mesh grid = MeshLibrary::planeGrid(10.f, 6.f, 5, 3);
    EXPECT_EQ(grid.triangleCount(), 5u * 3u * 2u);
    // A flat sheet has no inside, so a point below it stands in: facing away from that point means
    // facing up.
    expectOutward(grid, {0.f, -1.f, 0.f}, "grid");
    expectBounds(grid, {-5, 0, -3}, {5, 0, 3}, 1e-5f, "grid");

    // Heights run row by row with x changing fastest: 5 samples along x and 4 along z.
    std::vector<float> heights;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) heights.push_back(std::sin(static_cast<float>(i)) * 2.f + static_cast<float>(j));
    const Mesh terrain = MeshLibrary::heightfield(heights, 5, 4, 2.f);
    // 5 x 4 samples enclose 4 x 3 cells of two triangles each, 24 in all.
    EXPECT_EQ(terrain.triangleCount(), 4u * 3u * 2u);
    EXPECT_EQ(terrain.validate(), "");
    for (Vec3 n : terrain.normals) EXPECT_GT(n.y, 0.f);
    // Four cells of size 2 span 8 units centred on zero, so x runs from -4 to 4, and three cells
    // give z from -3 to 3. The y limits come from the mesh itself, so height isn't tested here.
    expectBounds(terrain, {-4.f, terrain.boundsMin().y, -3.f}, {4.f, terrain.boundsMax().y, 3.f}, 1e-5f, "terrain");
    // Faces are coloured by the callback when one is given.
    const Mesh red = MeshLibrary::heightfield(heights, 5, 4, 2.f, [](Vec3, Vec3) { return Color{1.f, 0.f, 0.f, 1.f}; });
    for (const Color& c : red.colors) EXPECT_EQ(c, (Color{1.f, 0.f, 0.f, 1.f}));

    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    // 20 heights can't fill a 5 x 5 grid, and a grid one sample wide has no cells. Both give an
    // empty mesh and one log line.
    EXPECT_TRUE(MeshLibrary::heightfield(heights, 5, 5, 1.f).empty());
    EXPECT_TRUE(MeshLibrary::heightfield({0.f, 0.f}, 1, 2, 1.f).empty());
    Log::removeSink(log);
    EXPECT_EQ(log->lines().size(), 2u);
}

TEST(MeshLibraryTest, AppendMovesRecoloursAndKeepsMirroredFacesOutward) {
    Mesh unit;
    // The scale applies first, then the move: x becomes 3 - x and y doubles, so corners at ±0.5
    // end at x 2.5 to 3.5 and y -1 to 1. The negative scale reverses the winding, so append has to
    // turn the triangles round to keep them facing outwards.
    const Mat4 mirror = Mat4::translation({3.f, 0.f, 0.f}) * Mat4::scale({-1.f, 2.f, 1.f});
    unit.append(MeshLibrary::box({1.f, 1.f, 1.f}, {0.5f, 1.f, 1.f, 1.f}), mirror, {1.f, 0.5f, 1.f, 1.f},
                static_cast<int>(MeshPart::RightArm));
    expectOutward(unit, {3.f, 0.f, 0.f}, "mirrored box");
    expectBounds(unit, {2.5f, -1.f, -0.5f}, {3.5f, 1.f, 0.5f}, 1e-5f, "mirrored box");
    // The tint multiplies the mesh's own colour channel by channel: (0.5, 1, 1) times (1, 0.5, 1)
    // is (0.5, 0.5, 1).
    for (const Color& c : unit.colors) EXPECT_EQ(c, (Color{0.5f, 0.5f, 1.f, 1.f}));
    for (std::uint8_t p : unit.parts) EXPECT_EQ(p, static_cast<std::uint8_t>(MeshPart::RightArm));
    // Appending again offsets the new indices past the vertices already there.
    unit.append(MeshLibrary::box({1.f, 1.f, 1.f}), Mat4::translation({-3.f, 0.f, 0.f}));
    EXPECT_EQ(unit.validate(), "");
    EXPECT_EQ(unit.parts.back(), static_cast<std::uint8_t>(MeshPart::Body)) << "parts kept when not overridden";
    // Non-uniform scale bends normals by the inverse transpose: a sheared slope stays perpendicular.
    Mesh tri;
    // This slope has a normal along (0, 1, -1). Tripling y turns its edge (0, 1, 1) into (0, 3,
    // 1). Scaling the normal like a position would give (0, 3, -1) and a dot product of 8; the
    // inverse transpose gives (0, 1/3, -1) and 0.
    tri.addTriangle({0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {});
    Mesh squashed;
    squashed.append(tri, Mat4::scale({1.f, 3.f, 1.f}));
    const Vec3 e1 = squashed.positions[1] - squashed.positions[0], e2 = squashed.positions[2] - squashed.positions[0];
    EXPECT_NEAR(dot(squashed.normals[0], e1), 0.f, 1e-5f);
    EXPECT_NEAR(dot(squashed.normals[0], e2), 0.f, 1e-5f);
}

TEST(MeshLibraryTest, StoresByNameRefusesBrokenMeshesAndCountsRevisions) {
    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    MeshLibrary lib;
    lib.addPrimitives();
    for (const std::string& name : MeshLibrary::primitiveNames()) {
        ASSERT_NE(lib.find(name), nullptr) << name;
        EXPECT_EQ(lib.find(name)->validate(), "") << name;
    }
    // Equal counts, with each primitive name found above, show that nothing else was added.
    EXPECT_EQ(lib.names().size(), MeshLibrary::primitiveNames().size());
    EXPECT_EQ(lib.find("troll"), nullptr);
    // Revision 0 stands for a name that holds no mesh; stored meshes have higher numbers.
    EXPECT_EQ(lib.revision("troll"), 0u);

    const std::uint64_t first = lib.revision("box");
    EXPECT_GT(first, 0u);
    // The box of side 2 reaches x = 1, while the refused one further down would reach only 0.5, so
    // the bounds show which mesh is stored.
    ASSERT_TRUE(lib.add("box", MeshLibrary::box({2.f, 2.f, 2.f})));
    EXPECT_GT(lib.revision("box"), first) << "replacing a mesh changes its revision";
    EXPECT_NEAR(lib.find("box")->boundsMax().x, 1.f, 1e-6f);

    Mesh broken = MeshLibrary::box({1.f, 1.f, 1.f});
    // Three indices are added so the count stays a multiple of three and the out-of-range 999 is
    // the fault that gets reported. The box has 24 vertices, four for each of six faces.
    broken.indices.push_back(999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    EXPECT_FALSE(lib.add("broken", broken));
    Mesh shortColours = MeshLibrary::box({1.f, 1.f, 1.f});
    // One colour fewer than there are vertices is enough to be refused, even for a name already in
    // use.
    shortColours.colors.pop_back();
    EXPECT_FALSE(lib.add("box", shortColours));
    EXPECT_NEAR(lib.find("box")->boundsMax().x, 1.f, 1e-6f) << "a refused mesh leaves the old one";
    EXPECT_EQ(lib.find("broken"), nullptr);
    ASSERT_EQ(log->lines().size(), 2u);
    EXPECT_EQ(log->lines()[0], "MeshLibrary: mesh 'broken' refused: index 999 past the 24 vertices");

    const std::uint64_t before = lib.revision("box");
    EXPECT_TRUE(lib.remove("box"));
    EXPECT_FALSE(lib.remove("box"));
    EXPECT_EQ(lib.revision("box"), 0u);
    // Removing the name must not restart its count: anyone who kept the old number would take the
    // new mesh for the one already seen.
    ASSERT_TRUE(lib.add("box", MeshLibrary::box({1.f, 1.f, 1.f})));
    EXPECT_NE(lib.revision("box"), before) << "a re-added name never repeats a revision";
    Log::removeSink(log);
}

}  // namespace
