#pragma once
// Projectiles in flight ("proj/<Template>", pointing along +z) and the looks
// of spells and effects ("fx/<Template>"), by the names their templates use.
namespace cf {
class MeshLibrary;
}

namespace cf::models {

void addEffectModels(MeshLibrary& library);

}  // namespace cf::models
