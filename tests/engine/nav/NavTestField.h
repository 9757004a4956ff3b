#pragma once
// Flat square fields for the navigation tests.
#include <vector>

#include "engine/nav/NavMesh.h"

namespace cf::test {

/// A flat square of side 2 * half metres centred on the origin, at height y.
inline NavGeometry flatField(float half, float y = 0.f) {
    NavGeometry g;
    g.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
    g.indices = {0, 1, 2, 0, 2, 3};
    return g;
}

}  // namespace cf::test
