#pragma once
// Every mesh content may name: the library's primitives and the game's models.
#include <memory>

namespace cf {

class MeshLibrary;

/// A new library holding the primitives and the models of the game's scenes.
std::shared_ptr<MeshLibrary> makeGameMeshes();

}  // namespace cf
