/*
 * Finds the engine's kill log or adds one, so repeated calls share the same log.
 */
#include "game/units/KillLog.h"

#include <memory>

#include "engine/scene/Engine.h"

namespace cf {

KillLog& KillLog::install(Engine& engine) {
    if (KillLog* k = engine.system<KillLog>()) return *k;
    return engine.addSystem(std::make_unique<KillLog>());
}

}  // namespace cf
