#pragma once
// The demo scene's models, built from the mesh library's primitives: a human
// swordsman and an orc warrior posed by parts (feet at the origin, facing +z),
// a meadow with hills round its edge, pines and rocks.
namespace cf {

class MeshLibrary;

/// Adds "demo/knight", "demo/orc", "demo/ground", "demo/pine" and "demo/rock" to `library`.
void addDemoMeshes(MeshLibrary& library);

}  // namespace cf
