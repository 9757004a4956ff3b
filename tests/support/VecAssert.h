#pragma once
// Component-wise comparison of vectors for tests.
#include <gtest/gtest.h>

#include "engine/core/Vec3.h"

namespace cf::test {

inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace cf::test
