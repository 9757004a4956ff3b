#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

namespace cf {

void registerRenderComponents() { ComponentRegistry::global().add<Camera>(); }

}  // namespace cf
