/*
 * Adds four component types to the registry that ComponentRegistry::global() returns, bound by
 * reference so that the additions reach it and not a copy.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace cf {

void registerRenderComponents() {
    auto& registry = ComponentRegistry::global();
    registry.add<Camera>();
    registry.add<MeshRenderer>();
    registry.add<Light>();
    registry.add<BlurEffect>();
}

}  // namespace cf
