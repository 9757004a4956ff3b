/*
 * Passes the component's seven fields to a Fields visitor, each under its member name.
 */
#include "engine/render/MeshRenderer.h"

namespace cf {

void MeshRenderer::describe(Fields& f) {
    f("mesh", mesh);
    f("color", color);
    f("emissive", emissive);
    f("transparent", transparent);
    f("alpha", alpha);
    f("additive", additive);
    f("castShadows", castShadows);
}

}  // namespace cf
