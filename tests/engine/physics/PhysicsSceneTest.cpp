// Colliders and rigid bodies on scene objects: rays that return tags, trigger
// contacts as onTriggerEnter, a launched projectile landing, fixed steps on game time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"

using namespace cf;

namespace {

class TriggerLog : public Component {
    CF_COMPONENT(TriggerLog)
public:
    std::vector<std::string> entered;
    bool destroySelf = false;
    void onTriggerEnter(GameObject& other) override {
        entered.push_back(other.name());
        if (destroySelf) engine().destroyImmediate(gameObject());
    }
};

struct World : testing::Test {
    Engine engine;
    void SetUp() override { registerPhysicsComponents(); }
    GameObject* box(const char* name, Vec3 pos, Vec3 size, const char* tag = "Untagged", bool trigger = false) {
        GameObject* o = engine.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(pos);
        auto* c = o->addComponent<Collider>();
        c->size = size;
        c->isTrigger = trigger;
        PhysicsSystem::install(engine).attach(*c);  // size set after onEnable: rebuild
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

TEST_F(World, RaycastReturnsClosestColliderWithItsTag) {
    box("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Ground");
    box("Blocker", {0, 1, 10}, {60, 2, 20}, "blocker");
    auto& physics = PhysicsSystem::install(engine);
    Ray down{{0, 50, 15}, {0, -1, 0}};
    auto hit = physics.raycast(down, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "blocker");
    EXPECT_NEAR(hit->point.y, 2.f, 1e-3f);
    auto ground = physics.raycast({{0, 50, -15}, {0, -1, 0}}, 100.f);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->object->name(), "Ground");
    EXPECT_FALSE(physics.raycast({{0, 50, -15}, {0, -1, 0}}, 49.f));  // beyond the maximum distance
}

TEST_F(World, ProjectileLaunchedWithTheGamesFormulaLandsOnTarget) {
    // The game's launch: v = sqrt(-(d g) / sin 2θ), launch vector (0, v sinθ, v cosθ) in the
    // projectile's axes, times 3. A factor 3 in speed needs 9 × gravity for the same range.
    box("Ground", {0, -0.5f, 0}, {200, 1, 200}, "Ground");
    auto& physics = PhysicsSystem::install(engine);
    physics.setGravity({0, -10, 0});
    GameObject* arrow = engine.createObject("arrow");
    arrow->transform().setPosition({0, 0.01f, 0});
    arrow->transform().lookAt({0, 0.01f, 10});
    auto* c = arrow->addComponent<Collider>();
    c->shape = Collider::Shape::Sphere;
    c->radius = 0.05f;
    c->isTrigger = true;
    auto* rb = arrow->addComponent<Rigidbody>();
    rb->setGravityScale(9.f);
    const float theta = 30.f * kDegToRad, g = physics.gravity().y, d = 10.f;
    const float v = std::sqrt(-(d * g) / std::sin(2 * theta));
    EXPECT_NEAR(v, 10.746f, 1e-3f);
    Vec3 launch = arrow->transform().transformVector({0, v * std::sin(theta), v * std::cos(theta)}) * 3.f;
    EXPECT_NEAR(launch.magnitude(), 32.237f, 1e-2f);
    rb->setVelocity(launch);
    float landed = -1.f;
    for (int i = 0; i < 120 && landed < 0.f; ++i) {
        frames(1);
        if (rb->velocity().y < 0.f && arrow->transform().position().y <= 0.05f) landed = arrow->transform().position().z;
    }
    EXPECT_NEAR(landed, d, 0.05f * d);
}

TEST_F(World, TriggerFiresOncePerEntryAndStandsStillAtTimeScaleZero) {
    GameObject* zone = box("Zone", {0, 0, 5}, {2, 2, 2}, "Untagged", true);
    auto* log = zone->addComponent<TriggerLog>();
    GameObject* unit = box("Unit", {0, 0, 0}, {1, 1, 1}, "Player");
    frames(2);
    EXPECT_TRUE(log->entered.empty());
    unit->transform().setPosition({0, 0, 5});
    frames(5);
    EXPECT_EQ(log->entered, std::vector<std::string>{"Unit"});
    unit->transform().setPosition({0, 0, 0});
    frames(3);
    engine.time().setTimeScale(0.0);
    unit->transform().setPosition({0, 0, 5});
    frames(30);
    EXPECT_EQ(log->entered.size(), 1u);  // no physics step while game time stands still
    engine.time().setTimeScale(1.0);
    log->destroySelf = true;  // destroying inside the contact callback is safe
    frames(3);
    EXPECT_EQ(engine.find("Zone"), nullptr);
    frames(3);
}

}  // namespace
