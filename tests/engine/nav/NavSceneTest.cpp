// Navigation on scene objects: the mesh is built from the scene's walkable
// colliders minus obstacles, agents own their objects' positions, stop within
// their stopping distance, and stand still while game time does.
#include <gtest/gtest.h>

#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/nav/scene/NavSystem.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"

using namespace cf;

namespace {

struct NavScene : testing::Test {
    Engine engine;
    void SetUp() override {
        registerPhysicsComponents();
        registerNavComponents();
        GameObject* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->transform().setLocalScale({60, 1, 60});
        ground->addComponent<Collider>();
        ground->addComponent<NavSurface>();
        GameObject* rock = engine.createObject("Rock");
        rock->transform().setPosition({0, 1, 0});
        rock->transform().setLocalScale({20, 2, 2});
        rock->addComponent<NavMeshObstacle>();
    }
    NavMeshAgent* agent(Vec3 at, float stopping) {
        GameObject* o = engine.createObject("unit");
        o->transform().setPosition(at);
        auto* a = o->addComponent<NavMeshAgent>();
        a->stoppingDistance = stopping;
        a->applyParams();
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

TEST_F(NavScene, AgentWalksAroundAnObstacleAndStopsWithinItsRange) {
    frames(1);  // the mesh is built on the first advance
    ASSERT_TRUE(engine.system<NavSystem>()->mesh().isBuilt());
    EXPECT_FALSE(engine.system<NavSystem>()->mesh().isOnMesh({0, 0, 0}));  // inside the rock
    NavMeshAgent* a = agent({0, 0, -10}, 2.f);
    ASSERT_TRUE(a->onNavMesh());
    ASSERT_TRUE(a->setDestination({0, 0, 10}));
    frames(60 * 20);
    Vec3 p = a->transform().position();
    float left = std::hypot(p.x, p.z - 10.f);
    EXPECT_LE(left, 2.f + 0.1f);
    EXPECT_GT(left, 1.f);  // came to rest at its range, not on the point
    EXPECT_TRUE(a->hasArrived());
}

TEST_F(NavScene, StopSwitchAndTimeScaleZeroHoldAgentsWhereTheyAre) {
    frames(1);
    NavMeshAgent* a = agent({-20, 0, -20}, 0.f);
    a->setDestination({20, 0, -20});
    frames(30);
    a->setStopped(true);
    frames(30);  // lets it brake
    Vec3 held = a->transform().position();
    frames(60);
    EXPECT_LT(distance(a->transform().position(), held), 0.05f);
    a->setStopped(false);
    engine.time().setTimeScale(0.0);
    frames(60);
    EXPECT_LT(distance(a->transform().position(), held), 1e-4f);
    engine.time().setTimeScale(1.0);
    frames(60);
    EXPECT_GT(distance(a->transform().position(), held), 1.f);
}

TEST_F(NavScene, DisablingTakesTheAgentOutOfTheCrowd) {
    frames(1);
    NavMeshAgent* a = agent({-10, 0, -20}, 0.f);
    a->setDestination({10, 0, -20});
    a->setEnabled(false);
    EXPECT_FALSE(a->onNavMesh());
    Vec3 before = a->transform().position();
    frames(60);
    EXPECT_EQ(a->transform().position(), before);
    EXPECT_EQ(engine.system<NavSystem>()->crowd()->agentCount(), 0);
}

}  // namespace
