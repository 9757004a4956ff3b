#pragma once
// Levels of detail: coarser copies of a mesh for when it is drawn small, and
// the choice of copy by how large the mesh appears on screen. A unit a few
// dozen pixels tall looks the same with a fraction of its triangles, and on a
// software rasteriser every triangle costs vertex shading and binning.
#include "engine/render/Mesh.h"

namespace cf {

/// Number of levels a mesh is drawn at: 0 is the mesh itself, each further level coarser.
constexpr int kLodLevels = 4;

/// Grid cell of each level, as a share of the mesh's bounding radius: corners of the
/// same part (and colour) within one cell merge into one.
constexpr float kLodCellShare[kLodLevels] = {0.f, 0.09f, 0.2f, 0.4f};

/// Levels up to this one cast shadows; what is drawn coarser is too small on screen for
/// its shadow to be more than a smudge.
constexpr int kLodLastShadowLevel = 2;

/// Largest on-screen error, in pixels, a level may show; a level is chosen when its
/// cell, seen from the camera, spans at most this many pixels.
constexpr float kLodPixelError = 2.5f;

/// A coarser copy of `mesh` by vertex clustering: corners are snapped to a grid of
/// `cell` metres (per part, so limbs still pose apart, and per colour), triangles
/// that collapse or repeat are dropped, and every remaining face gets its own flat
/// normal. Pivots are kept. `cell` <= 0 gives the mesh unchanged.
Mesh simplifiedMesh(const Mesh& mesh, float cell);

/// The same picture from fewer vertices. Faces are lit flat from their last (provoking)
/// corner's normal, so a corner that leads no face needs only its position, colour and
/// part, and corners alike in those share one vertex; each face is turned (its winding
/// kept) to lead with a vertex that carries its normal, or with one made for it. A mesh
/// of flat faces, three vertices each, comes out with about one vertex a face. Only a
/// face's own normal reaches its light; what else reads the corners' normals (the rim,
/// the shadow lookup's offset) then sees a neighbour's at a shared corner, which is lost
/// on a figure drawn a few pixels tall.
Mesh withSharedCorners(const Mesh& mesh);

/// The level (0..kLodLevels-1) to draw a mesh of bounding radius `radius` metres at,
/// seen `distance` metres away by a camera that shows `pixelsPerMetre` pixels for one
/// metre at one metre's distance (the viewport's height / (2 tan(fov / 2))). The
/// finest level whose error stays within kLodPixelError; the coarsest beyond that.
int lodLevelFor(float radius, float distance, float pixelsPerMetre);

}  // namespace cf
