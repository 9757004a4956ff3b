// Transform conventions: left-handed axes, parent chains, direction and
// vector conversion with scale, turning about world and own axes.
#include <gtest/gtest.h>

#include "../../support/VecAssert.h"

#include "engine/scene/Engine.h"

using namespace cf;
using cf::test::expectNear;

namespace {

TEST(Transform, ParentChainPoseAndScale) {
    Engine e;
    GameObject* parent = e.createObject("rig");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = e.createObject("cam", parent);
    child->transform().setLocalPosition({0, 1, 1});
    // Local forward 1 m, scaled by 2 and turned right by 90 degrees: +2 on x.
    expectNear(child->transform().position(), {12, 2, 0});
    expectNear(child->transform().forward(), Vec3::right());
    // Re-parenting with the world pose kept.
    child->transform().setParent(nullptr);
    expectNear(child->transform().position(), {12, 2, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 2});
    child->transform().setParent(&parent->transform());
    expectNear(child->transform().localPosition(), {0, 1, 1});
}

TEST(Transform, DirectionAndVectorConversion) {
    Engine e;
    GameObject* arrow = e.createObject("arrow");
    arrow->transform().setEulerAngles({0, 90, 0});
    arrow->transform().setLocalScale({1, 1, 3});
    expectNear(arrow->transform().transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(arrow->transform().transformVector({0, 1, 1}), {3, 1, 0});  // scale applies to vectors
}

TEST(Transform, LookAtAndTurns) {
    Engine e;
    Transform& t = e.createObject("unit")->transform();
    t.lookAt({0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    t.setRotation(Quat::identity());
    t.rotate({0, 90, 0});  // own axis
    expectNear(t.forward(), Vec3::right());
    t.rotate(Vec3::right(), 90.f, Space::Self);  // pitch about its own right (now world -z): lowers forward
    expectNear(t.forward(), -Vec3::up());

    Transform& cam = e.createObject("camera")->transform();
    cam.setPosition({0, 10, -10});
    cam.rotateAround({0, 0, 0}, Vec3::up(), 90.f);  // orbit a point about the world up axis
    expectNear(cam.position(), {-10, 10, 0});
    expectNear(cam.forward(), Vec3::right());
}

}  // namespace
