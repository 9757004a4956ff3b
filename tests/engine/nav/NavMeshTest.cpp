#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "tests/engine/nav/NavTestField.h"

using namespace cf;

namespace {

float distXZ(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// A 20 m field with a turned box wall in the middle: the wall and the agent radius around it
// are cut out, and paths go round it.
TEST(NavMesh, CutsObstaclesOutAndPathsGoAround) {
    NavMesh mesh;
    // A 8 m long wall whose long side, turned 45 degrees, runs from (-x, +z) to (+x, -z).
    const NavBoxObstacle wall{{0, 1, 0}, {4, 1, 0.5f}, 45.f};
    ASSERT_EQ(mesh.build(test::flatField(10), std::span(&wall, 1)), "");
    ASSERT_TRUE(mesh.isBuilt());
    EXPECT_GT(mesh.polygonCount(), 0);

    EXPECT_TRUE(mesh.isOnMesh({6, 0, 6}));
    EXPECT_TRUE(mesh.isOnMesh({2.5f, 0, 2.5f}));     // beside the wall, across its short axis
    EXPECT_FALSE(mesh.isOnMesh({2.5f, 0, -2.5f}));   // inside the wall, along its long axis
    EXPECT_FALSE(mesh.isOnMesh({0, 0, 0}));
    EXPECT_FALSE(mesh.isOnMesh({0.5f, 0, 0.5f}));    // 0.2 m from the wall's face: within the agent radius
    EXPECT_FALSE(mesh.isOnMesh({12, 0, 0}));         // beyond the field
    EXPECT_FALSE(mesh.isOnMesh({6, 3, 6}));          // far above the ground

    ASSERT_TRUE(mesh.heightAt({6, 1, 6}).has_value());
    EXPECT_NEAR(*mesh.heightAt({6, 1, 6}), 0.f, 0.15f);
    EXPECT_FALSE(mesh.heightAt({0, 0, 0}).has_value());

    auto nearest = mesh.nearestPoint({0, 0, 0});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_TRUE(mesh.isOnMesh(*nearest, 0.5f));
    EXPECT_GE(distXZ(*nearest, {0, 0, 0}), 0.5f + 0.4f - 0.25f);  // half thickness + radius, less one cell

    // Straight across would cross the wall; the path bends round one of its ends.
    const Vec3 from{-4, 0, -4}, to{4, 0, 4};
    auto path = mesh.findPath(from, to);
    ASSERT_GE(path.size(), 3u);
    EXPECT_LT(distXZ(path.front(), from), 0.01f);
    EXPECT_LT(distXZ(path.back(), to), 0.01f);
    float length = 0.f;
    for (size_t i = 1; i < path.size(); ++i) {
        length += distXZ(path[i - 1], path[i]);
        for (float t = 0.f; t <= 1.f; t += 0.05f)
            EXPECT_TRUE(mesh.isOnMesh(lerp(path[i - 1], path[i], t), 1.f)) << "segment " << i << " at " << t;
    }
    EXPECT_GT(length, distXZ(from, to) + 1.f);
}

TEST(NavMesh, FollowsSlopesUpToTheLimit) {
    // A ramp rising 0.2 m per metre along x (about 11 degrees) is walkable and gives its height.
    NavGeometry ramp = test::flatField(10);
    for (auto& v : ramp.vertices) v.y = 0.2f * v.x;
    NavMesh mesh;
    ASSERT_EQ(mesh.build(ramp, {}), "");
    ASSERT_TRUE(mesh.heightAt({5, 3, 0}).has_value());
    EXPECT_NEAR(*mesh.heightAt({5, 3, 0}), 1.f, 0.15f);
    EXPECT_TRUE(mesh.isOnMesh({-5, -1, 3}));

    // At 60 degrees nothing is walkable: the build says so and the mesh stays empty.
    for (auto& v : ramp.vertices) v.y = std::tan(60.f * kDegToRad) * v.x;
    auto err = mesh.build(ramp, {});
    EXPECT_NE(err.find("no walkable area"), std::string::npos) << err;
    EXPECT_FALSE(mesh.isBuilt());
}

TEST(NavMesh, BadInputGivesAnErrorAndAnEmptyMesh) {
    const NavGeometry good = test::flatField(10);
    NavGeometry notTriangles = good;
    notTriangles.indices.pop_back();
    NavGeometry badIndex = good;
    badIndex.indices[4] = 7;
    NavGeometry negativeIndex = good;
    negativeIndex.indices[0] = -1;
    NavGeometry nanVertex = good;
    nanVertex.vertices[1].y = std::nanf("");
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0.f;
    NavBuildSettings tinyGrid;
    tinyGrid.maxGridCells = 100;
    const NavBoxObstacle flatBox{{0, 0, 0}, {1, 0, 1}, 0};
    const NavBoxObstacle everything{{0, 1, 0}, {20, 2, 20}, 0};

    struct Case {
        const char* name;
        NavGeometry geometry;
        std::vector<NavBoxObstacle> obstacles;
        NavBuildSettings settings;
        const char* expected;  // part of the error line
    };
    const Case cases[] = {
        {"empty", {}, {}, {}, "no ground triangles"},
        {"index count", notTriangles, {}, {}, "not a multiple of 3"},
        {"index range", badIndex, {}, {}, "refers to vertex 7"},
        {"negative index", negativeIndex, {}, {}, "refers to vertex -1"},
        {"nan vertex", nanVertex, {}, {}, "vertex 1 is not finite"},
        {"zero cell", good, {}, zeroCell, "cell size"},
        {"too big", good, {}, tinyGrid, "more than the limit"},
        {"flat obstacle", good, {flatBox}, {}, "obstacle 0"},
        {"all blocked", good, {everything}, {}, "no walkable area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavMesh mesh;
        ASSERT_EQ(mesh.build(good, {}), "");  // a failed rebuild must not leave the old mesh half-used
        auto err = mesh.build(c.geometry, c.obstacles, c.settings);
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), std::string::npos);
        EXPECT_FALSE(mesh.isBuilt());
        EXPECT_EQ(mesh.polygonCount(), 0);
        EXPECT_FALSE(mesh.isOnMesh({0, 0, 0}));
        EXPECT_FALSE(mesh.nearestPoint({0, 0, 0}).has_value());
        EXPECT_FALSE(mesh.heightAt({0, 0, 0}).has_value());
        EXPECT_TRUE(mesh.findPath({-1, 0, 0}, {1, 0, 0}).empty());
    }
}

TEST(NavMesh, NoPathIntoAWalledOffArea) {
    // Four walls close a 4 m square in the middle of the field: its inside stays walkable
    // (it is floor) but cannot be reached from outside.
    const NavBoxObstacle walls[] = {
        {{0, 1, 3}, {3.5f, 1, 0.5f}, 0},
        {{0, 1, -3}, {3.5f, 1, 0.5f}, 0},
        {{3, 1, 0}, {0.5f, 1, 3.5f}, 0},
        {{-3, 1, 0}, {0.5f, 1, 3.5f}, 0},
    };
    NavMesh mesh;
    ASSERT_EQ(mesh.build(test::flatField(12), walls), "");
    EXPECT_TRUE(mesh.isOnMesh({0, 0, 0}));
    EXPECT_TRUE(mesh.findPath({-8, 0, -8}, {0, 0, 0}).empty());
    EXPECT_FALSE(mesh.findPath({-8, 0, -8}, {8, 0, 8}).empty());
}

// A field built once is not voxelised again: the packed mesh comes back from memory, and
// from the cache folder in a later run. A damaged file is set aside and the field rebuilt.
TEST(NavMesh, BuiltFieldsComeBackFromTheCache) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / "navmesh-cache-test";
    fs::remove_all(folder);
    NavMeshCache::setFolder(folder.string());
    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    const NavBoxObstacle wall[] = {{{0, 1, 0}, {1, 1, 6}, 0}};
    const NavGeometry field = test::flatField(13.f);  // a size no other test builds

    NavMesh fresh;
    ASSERT_EQ(fresh.build(field, wall), "");
    const std::vector<Vec3> path = fresh.findPath({-8, 0, 0}, {8, 0, 0});
    ASSERT_GT(path.size(), 2u);  // round the wall
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);

    struct Case { const char* name; bool damage; };
    for (const Case& c : {Case{"from memory", false}, Case{"from the folder", false}, Case{"damaged file", true}}) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "from memory") NavMeshCache::clearMemory();
        if (c.damage) {
            std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(-1, std::ios::end);
            f.put('\x5a');
        }
        log->clear();
        NavMesh again;
        ASSERT_EQ(again.build(field, wall), "");
        EXPECT_EQ(again.polygonCount(), fresh.polygonCount());
        EXPECT_EQ(again.findPath({-8, 0, 0}, {8, 0, 0}), path);
        EXPECT_EQ(log->count("navmesh cache: " + files[0].string() + " is damaged; building anew"), c.damage ? 1 : 0);
    }
    Log::removeSink(log);
    NavMeshCache::setFolder("");
    NavMeshCache::clearMemory();
    fs::remove_all(folder);
}
