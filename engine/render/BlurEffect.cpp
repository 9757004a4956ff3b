/*
 * Exposes the blur radius to a field visitor as "radius".
 */
#include "engine/render/BlurEffect.h"

namespace cf {

void BlurEffect::describe(Fields& f) { f("radius", radius); }

}  // namespace cf
