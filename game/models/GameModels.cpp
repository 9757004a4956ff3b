/*
 * Passes one library on to a separate function for each group of models, in turn.
 */
#include "game/models/GameModels.h"

#include "game/models/EffectModels.h"
#include "game/models/FieldModels.h"
#include "game/models/TroopModels.h"

namespace cf::models {

void addGameModels(MeshLibrary& library) {
    addTroopModels(library);
    addEffectModels(library);
    addFieldModels(library);
}

}  // namespace cf::models
