#include "game/browser/ReplayDrop.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "game/browser/ReplayShelf.h"
#include "game/replay/ReplaySystem.h"

namespace cf {

ReplayDrop& ReplayDrop::install(Engine& engine) {
    if (auto* s = engine.system<ReplayDrop>()) return *s;
    return engine.addSystem(std::make_unique<ReplayDrop>(engine));
}

ReplayDrop::ReplayDrop(Engine& engine) {
    // The input system lives as long as the engine's systems do, and no file drops while
    // they go, so the listener holds the engine only and is never taken off.
    InputSystem::install(engine).input().fileDropped.subscribe(
        [&engine](const std::string& path) { open(engine, path); });
}

bool ReplayDrop::open(Engine& engine, const std::string& path) {
    if (!path.ends_with(".cfr")) {
        Log::info("dropped file " + printable(path) + " is not a replay (.cfr); left alone");
        return false;
    }
    std::string error;
    auto replay = ReplayShelf::read(path, error);
    ReplaySystem* replays = ReplaySystem::find(engine);
    if (!replays) error = "no replay system";
    if (replay && replays && replays->watch(*replay, &error)) {
        Log::info("replay: playing " + printable(path));
        return true;
    }
    Log::info("replay " + printable(path) + ": " + error);
    return false;
}

}  // namespace cf
