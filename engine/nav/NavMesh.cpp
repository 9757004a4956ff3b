/*
 * Turns triangle ground and box obstacles into a Detour navigation mesh and answers height,
 * nearest-point and path queries on it. A build checks its input, hashes it into a key and asks
 * the cache for a packed mesh; on a miss Recast voxelises the ground, cuts out the boxes and packs
 * the polygons into bytes. Cached or fresh, the bytes are loaded by the same step, which alone
 * fills the shared state the queries read. Until a build succeeds, and after one fails, queries
 * return empty results. Crowds are counted, because they must be gone before the mesh is rebuilt
 * or destroyed.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"

namespace cf {

namespace {

// Walkable polygons carry this flag; the default query filter passes only flagged polygons.
constexpr unsigned short kWalkFlag = 1;
// Size of the query's A* node pool. A search that uses it up ends with a partial route, which
// findPath() turns into an empty path.
constexpr int kQueryNodes = 4096;
// Capacity of the polygon route and of the corner list in findPath(). A route through more
// polygons is cut off before the goal's polygon and so comes back empty.
constexpr int kMaxPathPolys = 512;
// How far outside a polygon's border a point still counts as on it, metres.
constexpr float kBorderTolerance = 0.01f;

// Recast frees with its own allocator; these keep every exit path of the build leak-free.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Deleting the mesh also frees the tile data it owns, as adopt() hands that over with
// DT_TILE_FREE_DATA.
struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns an empty string if the settings are usable. The comparisons are written negated so that
// NaN, which fails every comparison, is refused too.
std::string checkSettings(const NavBuildSettings& s) {
    if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f)) return "cell size and cell height must be positive";
    if (!(s.agentHeight > 0.f) || !(s.agentRadius >= 0.f) || !(s.agentMaxClimb >= 0.f))
        return "agent height must be positive, radius and climb not negative";
    if (!(s.agentMaxSlopeDegrees > 0.f && s.agentMaxSlopeDegrees < 90.f)) return "max slope must lie in (0, 90) degrees";
    if (s.maxGridCells <= 0) return "max grid cells must be positive";
    return {};
}

// Returns an empty string, or the first problem found. voxelise() relies on this: it takes the
// address of vertex 0 and follows indices without checking them again.
std::string checkGeometry(const NavGeometry& g, std::span<const NavBoxObstacle> obstacles) {
    if (g.vertices.empty() || g.indices.empty()) return "no ground triangles";
    if (g.indices.size() % 3 != 0) return "index count " + std::to_string(g.indices.size()) + " is not a multiple of 3";
    // Three floats per vertex must still be countable in an int, the type Recast and Detour use.
    if (g.vertices.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 3)) return "too many vertices";
    for (size_t i = 0; i < g.indices.size(); ++i) {
        int v = g.indices[i];
        if (v < 0 || static_cast<size_t>(v) >= g.vertices.size())
            return "index " + std::to_string(i) + " refers to vertex " + std::to_string(v) + " of " +
                   std::to_string(g.vertices.size());
    }
    for (size_t i = 0; i < g.vertices.size(); ++i)
        if (!finite(g.vertices[i])) return "vertex " + std::to_string(i) + " is not finite";
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const auto& o = obstacles[i];
        if (!finite(o.centre) || !finite(o.halfExtents) || !std::isfinite(o.yawDegrees) ||
            !(o.halfExtents.x > 0.f && o.halfExtents.y > 0.f && o.halfExtents.z > 0.f))
            return "obstacle " + std::to_string(i) + " has a non-finite value or a half extent that is not positive";
    }
    return {};
}

// Everything the packed mesh follows from: a field built once is found again by it.
std::uint64_t buildKey(const NavGeometry& g, std::span<const NavBoxObstacle> obstacles, const NavBuildSettings& s) {
    std::uint64_t h = 1469598103934665603ull;
    // Xors in each byte, then multiplies, so the order of the input matters: the same obstacles
    // listed in another order give another key and a new build.
    auto add = [&](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    auto addFloat = [&](float v) { add(&v, sizeof v); };
    auto addVec = [&](Vec3 v) {
        addFloat(v.x);
        addFloat(v.y);
        addFloat(v.z);
    };
    // Hashing the counts first keeps lists of different lengths apart, although their elements
    // follow one another without separators.
    const std::uint64_t counts[3] = {g.vertices.size(), g.indices.size(), obstacles.size()};
    add(counts, sizeof counts);
    for (Vec3 v : g.vertices) addVec(v);
    add(g.indices.data(), g.indices.size() * sizeof(int));
    for (const NavBoxObstacle& o : obstacles) {
        addVec(o.centre);
        addVec(o.halfExtents);
        addFloat(o.yawDegrees);
    }
    // A setting that voxelise() starts to read must be added here, or a mesh built with another
    // value would be found in the cache.
    for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlopeDegrees,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                    s.detailSampleMaxError})
        addFloat(v);
    // The grid limit does not shape the mesh, but a cache hit skips the check in voxelise(). With
    // the limit in the key, a mesh built under a larger limit is not returned under a smaller one.
    add(&s.maxGridCells, sizeof s.maxGridCells);
    const std::uint32_t formatVersion = 1;  // bump when the build's steps change
    add(&formatVersion, sizeof formatVersion);
    return h;
}

}  // namespace

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    // Holds a raw pointer to the mesh, so it is declared after it: members are destroyed in
    // reverse order, the query first.
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    dtQueryFilter filter;
    // Settings of the last successful build; clear() and a failed build leave them as they were.
    NavBuildSettings settings;
    int polygons = 0;
    // Running sum of the deltas passed to attachCrowd(); it must be 0 when the mesh is rebuilt or
    // destroyed.
    int crowds = 0;

    void clear() {
        query.reset();
        mesh.reset();
        polygons = 0;
    }

    // Polygon whose x-z outline contains the point (its border included), closest in height.
    bool polyUnder(Vec3 p, float maxVertical, dtPolyRef& ref, Vec3& onMesh) const {
        // On this path ref and onMesh are left untouched, so callers may read them only after a
        // true result.
        if (!query || !finite(p)) return false;
        // A tiny horizontal extent keeps findNearestPoly from settling on a polygon beside the point.
        const float ext[3] = {kBorderTolerance, std::max(maxVertical, kBorderTolerance), kBorderTolerance};
        ref = 0;
        // The search succeeds with a zero ref when nothing lies in the box, so both are tested. It
        // gathers candidates by their bounding boxes, so a slanted polygon can be returned
        // although its outline is farther away; the distance test below rejects that.
        if (dtStatusFailed(query->findNearestPoly(&p.x, ext, &filter, &ref, &onMesh.x)) || !ref) return false;
        // Points on a polygon's border (path corners, nearest points) count as on the mesh.
        return std::hypot(onMesh.x - p.x, onMesh.z - p.z) <= kBorderTolerance && std::fabs(onMesh.y - p.y) <= maxVertical;
    }
};

NavMesh::NavMesh() : m_impl(std::make_unique<Impl>()) { m_impl->filter.setIncludeFlags(kWalkFlag); }
NavMesh::~NavMesh() { assert(m_impl->crowds == 0 && "destroy crowds before their navmesh"); }

bool NavMesh::isBuilt() const { return m_impl->mesh != nullptr; }
int NavMesh::polygonCount() const { return m_impl->polygons; }
const NavBuildSettings& NavMesh::settings() const { return m_impl->settings; }
// The mesh keeps ownership. The pointer is null before a successful build and dangles after the
// next build() call.
dtNavMesh* NavMesh::detourMesh() const { return m_impl->mesh.get(); }
// Can be const because the count lives behind m_impl, so a crowd holding a const mesh can
// register. Every delta needs its opposite later, or the asserts fire.
void NavMesh::attachCrowd(int delta) const { m_impl->crowds += delta; }

std::string NavMesh::build(const NavGeometry& ground, std::span<const NavBoxObstacle> obstacles,
                           const NavBuildSettings& s) {
    assert(m_impl->crowds == 0 && "destroy crowds before rebuilding their navmesh");
    // The old mesh goes before anything is checked, so a refused build leaves the mesh unbuilt
    // rather than outdated.
    m_impl->clear();
    if (auto err = checkSettings(s); !err.empty()) return "navmesh: " + err;
    if (auto err = checkGeometry(ground, obstacles); !err.empty()) return "navmesh: " + err;

    const std::uint64_t key = buildKey(ground, obstacles, s);
    if (auto cached = NavMeshCache::find(key)) {
        // If the cached bytes do not load, the build carries on below and stores its fresh result
        // under the same key.
        if (adopt(*cached, s).empty()) return {};
        Log::info("navmesh cache: a kept mesh would not load; building anew");
    }
    std::vector<unsigned char> packed;
    if (auto err = voxelise(ground, obstacles, s, packed); !err.empty()) return err;
    // Loading comes before storing, so bytes that Detour refuses never reach the cache.
    if (auto err = adopt(packed, s); !err.empty()) return err;
    NavMeshCache::store(key, packed);
    return {};
}

std::string NavMesh::adopt(const std::vector<unsigned char>& packed, const NavBuildSettings& s) {
    // Detour takes the data over and frees it with its own allocator.
    unsigned char* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(packed.size()), DT_ALLOC_PERM));
    if (!data) return "navmesh: out of memory for the mesh";
    std::memcpy(data, packed.data(), packed.size());
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh(dtAllocNavMesh());
    // Detour owns the data only once init() succeeds; until then it has to be freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(packed.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return "navmesh: initialising the mesh failed";
    }
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query(dtAllocNavMeshQuery());
    // From here the local mesh owns the data, so this return frees both. m_impl is written only
    // after the last step that can fail.
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return "navmesh: out of memory for queries";
    // A mesh initialised straight from data has a single tile, number 0. The cast picks the const
    // overload of getTile(), the public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
    m_impl->polygons = tile && tile->header ? tile->header->polyCount : 0;
    m_impl->mesh = std::move(mesh);
    m_impl->query = std::move(query);
    m_impl->settings = s;
    return {};
}

std::string NavMesh::voxelise(const NavGeometry& ground, std::span<const NavBoxObstacle> obstacles,
                              const NavBuildSettings& s, std::vector<unsigned char>& packed) {

    const float* verts = &ground.vertices[0].x;
    const int nverts = static_cast<int>(ground.vertices.size());
    const int ntris = static_cast<int>(ground.indices.size() / 3);
    // Recast reads the vertices as one flat float array, which works only if Vec3 has no padding.
    static_assert(sizeof(Vec3) == 3 * sizeof(float));

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Lengths become whole cells, rounded to the cautious side: height and radius up, climb down.
    // With cells of 0.25 m, a height of 1.9 gives 8 cells, a radius of 0.4 gives 2, and a climb of
    // 0.9 gives 3 (0.75 m).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region sizes are areas, so they are divided by the area of a cell: 8 square metres with 0.5
    // m cells make 32 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = 6;
    // Sampling much finer than a cell adds no detail, so it is switched off with 0: with 0.5 m
    // cells, a distance of 0.4 is below 0.45 and becomes 0.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0.f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Pad the top so walls standing on the ground still get their full headroom checked.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as double, since a grid of 50,000 x 50,000 cells would overflow an int. The test
    // comes before the heightfield is allocated.
    const double cells = static_cast<double>(std::max(cfg.width, 1)) * std::max(cfg.height, 1);
    if (cells > s.maxGridCells)
        return "navmesh: ground spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
               " cells, more than the limit of " + std::to_string(s.maxGridCells);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "navmesh: out of memory for the heightfield";

    // Slope test on the unsigned normal, so triangles of either winding count as ground.
    std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
    // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks
    // for at least about 0.707.
    const float minUp = std::cos(s.agentMaxSlopeDegrees * kDegToRad);
    for (int t = 0; t < ntris; ++t) {
        Vec3 a = ground.vertices[ground.indices[3 * t]];
        Vec3 n = cross(ground.vertices[ground.indices[3 * t + 1]] - a, ground.vertices[ground.indices[3 * t + 2]] - a);
        float len = n.magnitude();
        // Degenerate triangles have a normal of almost no length; skipping them avoids a division
        // by zero and leaves them unwalkable. Steep triangles are still rasterised and so still
        // block.
        if (len > 1e-12f && std::fabs(n.y) / len >= minUp) areas[t] = RC_WALKABLE_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts, nverts, ground.indices.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb))
        return "navmesh: rasterising the ground failed";

    // This filter makes low steps walkable again and would undo the ledge filter's result, so it
    // runs first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return "navmesh: out of memory for the compact heightfield";
    solid.reset();

    // Obstacles are cut out before erosion, so the agent radius is kept from their sides too.
    // Recast sees triangles as surfaces (the floor inside a hollow box would stay walkable),
    // hence the area marking instead of rasterising the boxes. A floor span is blocked when
    // the box hangs lower than an agent's head above it.
    for (const auto& o : obstacles) {
        const float yaw = o.yawDegrees * kDegToRad;
        const float c = std::cos(yaw), sn = std::sin(yaw);
        // Local x (right) turns to (cos, -sin) and local z (forward) to (sin, cos) in x-z.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        float poly[4 * 3];
        for (int i = 0; i < 4; ++i) {
            // Example: at yaw 90 (c = 0, sn = 1) a box with half extents 3 in x and 1 in z has its
            // corner (1, 1) at centre + (1, -3), so its long side now lies along z.
            float lx = corners[i][0] * o.halfExtents.x, lz = corners[i][1] * o.halfExtents.z;
            poly[3 * i + 0] = o.centre.x + lx * c + lz * sn;
            poly[3 * i + 1] = o.centre.y;
            poly[3 * i + 2] = o.centre.z - lx * sn + lz * c;
        }
        // Only x and z of the corners count; the height range comes from the two limits. For a box
        // spanning 2.5 to 3.5 m and an agent of 2 m, floors from 0.5 to 3.5 m are blocked, while a
        // floor at 0 keeps its headroom and stays walkable.
        rcMarkConvexPolyArea(&ctx, poly, 4, o.centre.y - o.halfExtents.y - s.agentHeight,
                             o.centre.y + o.halfExtents.y, RC_NULL_AREA, *chf);
    }

    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return "navmesh: eroding the walkable area failed";
    // The regions grow from this distance field, which has to see the eroded area, so the order of
    // these three steps is fixed.
    if (!rcBuildDistanceField(&ctx, *chf)) return "navmesh: building the distance field failed";
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return "navmesh: building regions failed";

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return "navmesh: building contours failed";
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return "navmesh: building polygons failed";
    if (pmesh->npolys == 0) return "navmesh: no walkable area is left (slopes, obstacles or erosion removed it all)";
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return "navmesh: building the detail mesh failed";
    // The detail mesh was the last step to read heights from the compact field, so it can be
    // released only now.
    chf.reset();
    cset.reset();

    // Recast leaves the flags at zero, and the query filter would then pass no polygon at all.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    // The params only borrow these arrays, so pmesh and dmesh must live until the data is packed.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts of the same name in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return "navmesh: packing the mesh failed (" + std::to_string(pmesh->nverts) + " vertices, " +
               std::to_string(pmesh->npolys) + " polygons)";
    // Copied into a vector so that the cache and adopt() can use the bytes without Detour's
    // allocator.
    packed.assign(data, data + dataSize);
    dtFree(data);
    return {};
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point, Vec3 halfExtents) const {
    if (!m_impl->query || !finite(point) || !finite(halfExtents)) return std::nullopt;
    dtPolyRef ref = 0;
    Vec3 nearest;
    // Finding nothing within the extents is no failure to Detour; only the zero ref shows it.
    if (dtStatusFailed(m_impl->query->findNearestPoly(&point.x, &halfExtents.x, &m_impl->filter, &ref, &nearest.x)) ||
        !ref)
        return std::nullopt;
    return nearest;
}

std::optional<float> NavMesh::heightAt(Vec3 point, float maxVertical) const {
    dtPolyRef ref;
    Vec3 onMesh;
    if (!m_impl->polyUnder(point, maxVertical, ref, onMesh)) return std::nullopt;
    return onMesh.y;
}

bool NavMesh::isOnMesh(Vec3 point, float maxVertical) const {
    dtPolyRef ref;
    Vec3 onMesh;
    return m_impl->polyUnder(point, maxVertical, ref, onMesh);
}

// Returns the corners from start to goal, both snapped to the mesh, or an empty list if there is
// no complete route. The search writes to the query's node pool, so two threads must not call this
// on one mesh at the same time.
std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
    auto& q = m_impl->query;
    if (!q || !finite(from) || !finite(to)) return {};
    // Search box of 2 m sideways and 4 m up and down, the same as the default searchHalfExtents of
    // a crowd.
    const float ext[3] = {2.f, 4.f, 2.f};
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    // The status can be ignored: the refs start at 0 and stay 0 if the search fails or finds
    // nothing.
    q->findNearestPoly(&from.x, ext, &m_impl->filter, &startRef, &start.x);
    q->findNearestPoly(&to.x, ext, &m_impl->filter, &endRef, &end.x);
    if (!startRef || !endRef) return {};

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    if (dtStatusFailed(q->findPath(startRef, endRef, &start.x, &end.x, &m_impl->filter, polys.data(), &npolys,
                                   kMaxPathPolys)) ||
        npolys == 0 || polys[npolys - 1] != endRef)
        return {};  // a partial path ends short of the goal: `to` is unreachable

    std::vector<Vec3> corners(kMaxPathPolys);
    int ncorners = 0;
    // Pulls the route tight inside its polygons, leaving only the start, the turning points and
    // the end.
    if (dtStatusFailed(q->findStraightPath(&start.x, &end.x, polys.data(), npolys, &corners[0].x, nullptr, nullptr,
                                           &ncorners, kMaxPathPolys)))
        return {};
    // The list was allocated at full capacity; cut it to the corners actually written.
    corners.resize(ncorners);
    return corners;
}

}  // namespace cf
