#include <gtest/gtest.h>

#include "../../support/VecAssert.h"

#include "engine/core/Quat.h"

using namespace cf;
using cf::test::expectNear;

TEST(Quat, TurnsFollowWorldConventions) {
    // A positive turn about up takes forward to the right; about right, lowers forward.
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), -Vec3::up());
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
    expectNear(cross(Vec3::right(), Vec3::up()), Vec3::forward());
}

namespace {

// Same rotation: both take the forward and up axes to the same directions.
void expectSameRotation(Quat a, Quat b) {
    expectNear(a * Vec3::forward(), b * Vec3::forward(), 1e-3f);
    expectNear(a * Vec3::up(), b * Vec3::up(), 1e-3f);
}

TEST(Quat, EulerRoundTrips) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 180, 0}, {350, 5, 90}, {30, 200, 0}};
    for (Vec3 e : cases) {
        Quat q = Quat::euler(e);
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        expectSameRotation(q, Quat::euler(q.eulerAngles()));
    }
    // Straight down is the gimbal-locked case: the round trip must still hold.
    Quat down = Quat::euler(90, 40, 0);
    expectSameRotation(down, Quat::euler(down.eulerAngles()));
}

TEST(Quat, LookRotationPointsForwardAndKeepsUp) {
    Vec3 dir = Vec3(1, -1, 2).normalized();
    Quat q = Quat::lookRotation(dir);
    expectNear(q * Vec3::forward(), dir);
    EXPECT_NEAR((q * Vec3::right()).y, 0.f, 1e-5f);  // no roll
    EXPECT_GT((q * Vec3::up()).y, 0.f);
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
}
}  // namespace
