#include "app/game/GameMeshes.h"

#include "app/game/demo/DemoMeshes.h"
#include "engine/render/MeshLibrary.h"

namespace cf {

std::shared_ptr<MeshLibrary> makeGameMeshes() {
    auto library = std::make_shared<MeshLibrary>();
    library->addPrimitives();
    addDemoMeshes(*library);
    return library;
}

}  // namespace cf
