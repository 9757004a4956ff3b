#pragma once
// Navigation mesh: the walkable surface of a level, built once at load time
// from its ground triangles minus box obstacles, then queried by crowds and AI.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

class dtNavMesh;

namespace cf {

/// Walkable geometry as an indexed triangle list (world space, metres).
/// Triangles may face either way; slopes steeper than the build's limit are not walkable.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three per triangle, each < vertices.size()
};

/// A box nothing walks through, standing on the ground or floating above it.
struct NavBoxObstacle {
    Vec3 centre;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< [Limit: > 0] metres
    float yawDegrees = 0.f;              ///< turn about the vertical axis, positive turns forward towards right
};

/// How the mesh is voxelised and which agents it serves. Every agent walking on
/// the mesh should be no wider than agentRadius and no taller than agentHeight.
struct NavBuildSettings {
    float cellSize = 0.25f;          ///< horizontal voxel size, metres [Limit: > 0]
    float cellHeight = 0.1f;         ///< vertical voxel size, metres [Limit: > 0]
    float agentRadius = 0.4f;        ///< clearance kept from walls and obstacles, metres [Limit: >= 0]
    float agentHeight = 2.f;         ///< headroom needed, metres [Limit: > 0]
    float agentMaxClimb = 0.5f;      ///< highest step walked up, metres [Limit: >= 0]
    float agentMaxSlopeDegrees = 45.f;  ///< steepest walkable slope [Limits: 0 < value < 90]
    float regionMinSize = 4.f;       ///< islands smaller than this are dropped, square metres
    float regionMergeSize = 20.f;    ///< regions smaller than this merge with neighbours, square metres
    float edgeMaxLength = 12.f;      ///< longest polygon edge along a border, metres
    float edgeMaxError = 1.3f;       ///< how far a border may stray from the voxel contour, cells
    float detailSampleDistance = 1.5f;  ///< height sampling step of the detail mesh, metres (0: none)
    float detailSampleMaxError = 0.1f;  ///< tolerated height error of the detail mesh, metres
    int maxGridCells = 4096 * 4096;  ///< builds needing more voxel columns fail instead of exhausting memory
};

/// The walkable surface. Built on the main thread; its queries are for one thread at a time.
/// Crowds made on a mesh must be destroyed before the mesh is rebuilt or destroyed.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds the mesh from `ground` with `obstacles` cut out; replaces any earlier mesh.
    /// A field built before (this run, or an earlier one with NavMeshCache's folder set)
    /// is taken from NavMeshCache instead of being voxelised again.
    /// @return an empty string on success, otherwise a one-line reason (the mesh is then empty).
    [[nodiscard]] std::string build(const NavGeometry& ground, std::span<const NavBoxObstacle> obstacles,
                                    const NavBuildSettings& settings = {});

    /// True once a build has succeeded.
    bool isBuilt() const;
    /// Number of polygons of the built mesh (0 when empty).
    int polygonCount() const;
    /// The settings of the last successful build.
    const NavBuildSettings& settings() const;

    /// Closest point of the mesh to `point` inside the box `point ± halfExtents` (metres), if any.
    std::optional<Vec3> nearestPoint(Vec3 point, Vec3 halfExtents = {2.f, 4.f, 2.f}) const;
    /// Height of the mesh surface straight above or below `point` within `maxVertical` metres
    /// (the closest such surface when floors overlap); none where no mesh lies under the point.
    std::optional<float> heightAt(Vec3 point, float maxVertical = 4.f) const;
    /// True if the mesh lies straight below or above `point` (x, z inside a walkable polygon)
    /// within `maxVertical` metres. Points inside obstacles or beyond the edge are not on the mesh.
    bool isOnMesh(Vec3 point, float maxVertical = 0.5f) const;
    /// Corners of the shortest walkable path from `from` to `to` (both ends included), each end
    /// snapped to the mesh within 2 m. Empty if either end is off the mesh or `to` cannot be reached.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

private:
    friend class NavCrowd;
    dtNavMesh* detourMesh() const;
    void attachCrowd(int delta) const;
    std::string voxelise(const NavGeometry& ground, std::span<const NavBoxObstacle> obstacles,
                         const NavBuildSettings& settings, std::vector<unsigned char>& packed);
    std::string adopt(const std::vector<unsigned char>& packed, const NavBuildSettings& settings);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace cf
