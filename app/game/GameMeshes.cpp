/*
 * Builds the mesh library that gameMain hands to the view: primitives first, then the demo and
 * game models.
 */
#include "app/game/GameMeshes.h"

#include "app/game/demo/DemoMeshes.h"
#include "engine/render/MeshLibrary.h"
#include "game/models/GameModels.h"

namespace cf {

std::shared_ptr<MeshLibrary> makeGameMeshes() {
    auto library = std::make_shared<MeshLibrary>();
    library->addPrimitives();
    addDemoMeshes(*library);
    models::addGameModels(*library);
    return library;
}

}  // namespace cf
