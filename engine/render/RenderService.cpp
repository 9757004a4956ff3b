/*
 * Keeps one render service per engine, looked up by its type.
 */
#include "engine/render/RenderService.h"

#include "engine/scene/Engine.h"

namespace cf {

RenderService& RenderService::install(Engine& engine) {
    // A repeated call keeps the renderer and encoder already set.
    if (auto* s = engine.system<RenderService>()) return *s;
    return engine.addSystem(std::make_unique<RenderService>());
}

RenderService* RenderService::find(const Engine& engine) { return engine.system<RenderService>(); }

}  // namespace cf
