#pragma once
// The models of every troop kind, by the name their templates use:
// "troop/<Template>" and, for kinds with glowing parts, "troop/<Template>.glow"
// (posed like the model, drawn self-lit).
#include <string>
#include <vector>

namespace cf {
class MeshLibrary;
}

namespace cf::models {

/// Adds every troop model to `library`.
void addTroopModels(MeshLibrary& library);
/// The template names that have a troop model.
const std::vector<std::string>& troopModelNames();

}  // namespace cf::models
