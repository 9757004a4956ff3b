// Cost of one 1/60 s frame of physics at the fixed 50 Hz step, for the two loads
// a battle puts on it: projectiles in flight and armies of kinematic units.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/FixedStepper.h"

using namespace cf;

namespace {

constexpr double kFrame = 1.0 / 60.0;

BodyId addGround(PhysicsWorld& world) {
    BodyDesc d;
    d.shape = ShapeDesc::box({200.f, 1.f, 200.f});
    d.position = {0.f, -1.f, 0.f};
    return world.createBody(d);
}

// Projectiles launched as the game does: 30 degrees up towards a target 5 to 40 m
// away, three times the natural speed and nine times gravity. Each one that
// touches the ground is removed and another launched, so the count stays constant.
class Barrage {
public:
    Barrage(PhysicsWorld& world, BodyId ground, std::size_t count) : m_world(world), m_ground(ground), m_shots(count) {
        // Launched over a second, so that the flights, and the landings, are spread over time.
        for (std::size_t i = 0; i < count; ++i) {
            launch(i);
            if (i % (count / 50 + 1) == 0) step(FixedStepper::kDefaultStep);
        }
        for (int i = 0; i < 50; ++i) step(FixedStepper::kDefaultStep);
        landed = 0;
    }

    void step(float dt) {
        m_world.step(dt);
        m_relaunch.clear();
        for (const TriggerContact& c : m_world.triggerContacts()) {
            if (c.other != m_ground || m_shots[c.triggerUserData] != c.trigger) continue;
            m_world.destroyBody(c.trigger);
            m_relaunch.push_back(std::size_t(c.triggerUserData));
        }
        for (std::size_t slot : m_relaunch) launch(slot);
        landed += std::int64_t(m_relaunch.size());
    }

    std::int64_t landed = 0;

private:
    void launch(std::size_t slot) {
        std::uniform_real_distribution<float> coord(-80.f, 80.f), range(5.f, 40.f), yaw(0.f, 360.f);
        BodyDesc d;
        d.shape = ShapeDesc::capsule(0.05f, 0.8f);
        d.type = BodyType::Dynamic;
        d.isTrigger = true;
        d.mass = 0.1f;
        d.gravityScale = 9.f;
        d.position = {coord(m_rng), 1.5f, coord(m_rng)};
        d.rotation = Quat::euler(0.f, yaw(m_rng), 0.f);
        d.userData = slot;
        const BodyId id = m_world.createBody(d);
        const float theta = 30.f * kDegToRad, g = m_world.gravity().y;
        const float v = std::sqrt(-(range(m_rng) * g) / std::sin(2.f * theta));
        m_world.setVelocity(id, (d.rotation * Vec3{0.f, v * std::sin(theta), v * std::cos(theta)}) * 3.f);
        m_shots[slot] = id;
    }

    PhysicsWorld& m_world;
    BodyId m_ground;
    std::vector<BodyId> m_shots;
    std::vector<std::size_t> m_relaunch;
    std::mt19937 m_rng{7};
};

// Two armies in blocks of units 1 m apart walk at each other at 3 m/s, pass through
// each other and turn back at the far end; every unit is placed every step.
class Armies {
public:
    Armies(PhysicsWorld& world, int count) : m_world(world) {
        const int perArmy = count / 2;
        const int columns = std::max(10, int(std::sqrt(double(perArmy) * 2.0)));
        for (int i = 0; i < count; ++i) {
            const int army = i < perArmy ? 0 : 1, k = i % perArmy;
            const float x = (float(k % columns) - float(columns) * 0.5f) * kSpacing;
            const float depth = float(k / columns) * kSpacing + 5.f;
            Unit u{kNoBody, {x, 0.f, army == 0 ? -depth : depth}, army == 0 ? 1.f : -1.f};
            BodyDesc d;
            d.shape = ShapeDesc::capsule(0.4f, 1.8f, {0.f, 0.9f, 0.f});
            d.type = BodyType::Kinematic;
            d.position = u.position;
            d.userData = std::uint64_t(i);
            u.id = world.createBody(d);
            m_units.push_back(u);
        }
    }

    void walk(float dt) {
        for (Unit& u : m_units) {
            u.position.z += u.direction * kSpeed * dt;
            if (std::fabs(u.position.z) > kTurnAt) u.direction = -u.direction;
            m_world.setPose(u.id, u.position, Quat::euler(0.f, u.direction > 0.f ? 0.f : 180.f, 0.f));
        }
    }

private:
    static constexpr float kSpacing = 1.f, kSpeed = 3.f, kTurnAt = 80.f;
    struct Unit {
        BodyId id;
        Vec3 position;
        float direction;
    };
    PhysicsWorld& m_world;
    std::vector<Unit> m_units;
};

// Times frames of 1/60 s game time, each running the fixed steps it is due.
template <typename StepFn>
void runFrames(benchmark::State& state, StepFn stepOnce) {
    FixedStepper stepper;
    std::int64_t steps = 0;
    for (auto _ : state) {
        for (int n = stepper.advance(kFrame); n > 0; --n, ++steps) stepOnce(stepper.stepSeconds());
    }
    state.counters["steps/frame"] = double(steps) / double(state.iterations());
}

void BM_ProjectilesInFlight(benchmark::State& state) {
    auto world = createBulletPhysicsWorld();
    world->setGravity({0.f, -10.f, 0.f});
    Barrage barrage(*world, addGround(*world), std::size_t(state.range(0)));
    runFrames(state, [&](float dt) { barrage.step(dt); });
    state.counters["landed/frame"] = double(barrage.landed) / double(state.iterations());
}
BENCHMARK(BM_ProjectilesInFlight)->Arg(1000)->Unit(benchmark::kMillisecond);

// A fixed 600 frames (10 s) make every run measure the same part of the march, meeting included.
void BM_UnitsWalking(benchmark::State& state) {
    auto world = createBulletPhysicsWorld();
    addGround(*world);
    Armies armies(*world, int(state.range(0)));
    runFrames(state, [&](float dt) {
        armies.walk(dt);
        world->step(dt);
    });
}
BENCHMARK(BM_UnitsWalking)->Arg(500)->Arg(2000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMillisecond);

// Both at once: 1,000 projectiles over and into two armies of state.range(0) units.
void BM_Battle(benchmark::State& state) {
    auto world = createBulletPhysicsWorld();
    world->setGravity({0.f, -10.f, 0.f});
    const BodyId ground = addGround(*world);
    Armies armies(*world, int(state.range(0)));
    Barrage barrage(*world, ground, 1000);
    runFrames(state, [&](float dt) {
        armies.walk(dt);
        barrage.step(dt);
    });
    state.counters["landed/frame"] = double(barrage.landed) / double(state.iterations());
}
BENCHMARK(BM_Battle)->Arg(2000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
