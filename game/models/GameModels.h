#pragma once
// Every model the game's content names, on top of the library's primitives.
namespace cf {
class MeshLibrary;
}

namespace cf::models {

/// Adds the troop, effect and battlefield models to `library`.
void addGameModels(MeshLibrary& library);

}  // namespace cf::models
