/*
 * Hands each of the light's settings to the field visitor under its member's own name.
 */
#include "engine/render/Light.h"

namespace cf {

void Light::describe(Fields& f) {
    f("color", color);
    f("intensity", intensity);
    f("ambientColor", ambientColor);
    f("shadows", shadows);
    f("shadowDistance", shadowDistance);
    f("skyColor", skyColor);
    f("horizonColor", horizonColor);
}

}  // namespace cf
