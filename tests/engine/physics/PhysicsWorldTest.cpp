#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/FixedStepper.h"

using namespace cf;

namespace {

constexpr float kStep = FixedStepper::kDefaultStep;

void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

BodyDesc staticBody(ShapeDesc shape, Vec3 position, std::uint64_t userData = 0) {
    BodyDesc d;
    d.shape = std::move(shape);
    d.position = position;
    d.userData = userData;
    return d;
}

BodyDesc kinematicUnit(Vec3 position, std::uint64_t userData = 0) {
    BodyDesc d = staticBody(ShapeDesc::capsule(0.4f, 1.8f, {0.f, 0.9f, 0.f}), position, userData);
    d.type = BodyType::Kinematic;
    return d;
}

BodyDesc projectile(Vec3 position, std::uint64_t userData = 0) {
    BodyDesc d = staticBody(ShapeDesc::sphere(0.05f), position, userData);
    d.type = BodyType::Dynamic;
    d.isTrigger = true;
    d.mass = 0.1f;
    return d;
}

// Ground box whose top face is at y = 0.
BodyDesc ground(std::uint64_t userData = 0) { return staticBody(ShapeDesc::box({100.f, 1.f, 100.f}), {0.f, -1.f, 0.f}, userData); }

class PhysicsWorldTest : public testing::Test {
protected:
    std::unique_ptr<PhysicsWorld> world = createBulletPhysicsWorld();

    // Contacts of the last step whose trigger is `trigger`.
    std::vector<TriggerContact> contactsOf(BodyId trigger) const {
        std::vector<TriggerContact> out;
        for (const TriggerContact& c : world->triggerContacts())
            if (c.trigger == trigger) out.push_back(c);
        return out;
    }
};

TEST_F(PhysicsWorldTest, RaycastReturnsClosestHitWithinMaxDistance) {
    world->createBody(staticBody(ShapeDesc::sphere(1.f), {0.f, 0.f, 20.f}, 3));
    const BodyId nearBox = world->createBody(staticBody(ShapeDesc::box({1.f, 1.f, 1.f}), {0.f, 0.f, 10.f}, 2));
    world->createBody(staticBody(ShapeDesc::capsule(0.5f, 2.f), {0.f, 0.f, 15.f}, 4));
    const Ray ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};

    auto hit = world->raycast(ray, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nearBox);
    EXPECT_EQ(hit->userData, 2u);
    EXPECT_NEAR(hit->distance, 9.f, 1e-3f);
    expectNear(hit->point, {0.f, 0.f, 9.f}, 1e-3f);
    expectNear(hit->normal, {0.f, 0.f, -1.f}, 1e-3f);

    EXPECT_FALSE(world->raycast(ray, 8.9f));
    EXPECT_FALSE(world->raycast({{0.f, 5.f, 0.f}, {0.f, 0.f, 1.f}}, 100.f));  // passes above everything
    EXPECT_FALSE(world->raycast(ray, 0.f));
    EXPECT_FALSE(world->raycast({{}, {}}, 100.f));  // no direction

    // From the far side the sphere is the closest; an unnormalised direction still measures metres.
    hit = world->raycast({{0.f, 0.f, 30.f}, {0.f, 0.f, -2.f}}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userData, 3u);
    EXPECT_NEAR(hit->distance, 9.f, 1e-3f);
}

TEST_F(PhysicsWorldTest, RaycastSkipsTriggersUnlessAsked) {
    world->createBody(staticBody(ShapeDesc::box({1.f, 1.f, 1.f}), {0.f, 0.f, 10.f}, 1));
    BodyDesc zone = staticBody(ShapeDesc::box({1.f, 1.f, 1.f}), {0.f, 0.f, 5.f}, 2);
    zone.isTrigger = true;
    world->createBody(zone);
    world->createBody(projectile({0.f, 0.f, 3.f}, 3));  // a dynamic trigger is skipped as well
    const Ray ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};

    EXPECT_EQ(world->raycast(ray, 100.f)->userData, 1u);
    EXPECT_EQ(world->raycast(ray, 100.f, TriggerQuery::Include)->userData, 3u);
}

// Terrain shapes are placed from their own origin: the heightfield's first
// sample and the mesh's own coordinates, both moved by the body's position.
TEST_F(PhysicsWorldTest, RaycastFindsTerrainShapesWhereTheirDataPutsThem) {
    // 5 x 3 samples, 2 m apart, rising 1 m per column: height = x / 2 in field coordinates.
    std::vector<float> heights;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col) heights.push_back(float(col));
    world->createBody(staticBody(ShapeDesc::heightfield(5, 3, 2.f, heights), {100.f, 10.f, 0.f}, 1));
    const std::vector<Vec3> quad{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    world->createBody(staticBody(ShapeDesc::triangleMesh(quad, {0, 1, 2, 0, 2, 3}), {-50.f, 2.f, 0.f}, 2));

    struct Case { Vec3 from; std::uint64_t userData; float surfaceY; };
    const Case cases[] = {
        {{100.5f, 50.f, 1.f}, 1, 10.25f},  // x = 0.5 in the field
        {{105.f, 50.f, 3.f}, 1, 12.5f},
        {{107.9f, 50.f, 0.1f}, 1, 13.95f},
        {{-47.f, 50.f, 1.f}, 2, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.z);
        auto hit = world->raycast({c.from, {0.f, -1.f, 0.f}}, 100.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->userData, c.userData);
        EXPECT_NEAR(hit->point.y, c.surfaceY, 1e-3f);
        EXPECT_GT(hit->normal.y, 0.5f);  // facing the ray's origin
    }
    EXPECT_FALSE(world->raycast({{109.f, 50.f, 1.f}, {0.f, -1.f, 0.f}}, 100.f));  // past the last column
}

// The game launches a projectile at elevation θ with v = sqrt(-(distance g) / sin 2θ) in its
// own axes, three times as fast; nine times gravity on the body brings it down at the target.
TEST_F(PhysicsWorldTest, LaunchedProjectileLandsAtTargetDistance) {
    world->setGravity({0.f, -10.f, 0.f});
    const BodyId floor = world->createBody(ground());
    struct Case { float distance; float angleDeg; Vec3 direction; };
    const Case cases[] = {
        {10.f, 30.f, {0.f, 0.f, 1.f}},  // the worked example: speed 32.237
        {25.f, 45.f, {1.f, 0.f, 1.f}},
        {6.f, 60.f, {-1.f, 0.f, 0.3f}},
        {40.f, 20.f, {0.f, 0.f, -1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.angleDeg << " deg");
        const Vec3 start{0.f, 0.06f, 0.f};  // just above the ground
        const Quat facing = Quat::lookRotation(c.direction);
        const float theta = c.angleDeg * kDegToRad;
        const float g = world->gravity().y;
        const float v = std::sqrt(-(c.distance * g) / std::sin(2.f * theta));
        const Vec3 launch = (facing * Vec3{0.f, v * std::sin(theta), v * std::cos(theta)}) * 3.f;
        if (c.distance == 10.f) {
            EXPECT_NEAR(launch.magnitude(), 32.237f, 1e-3f);
        }

        BodyDesc d = projectile(start);
        d.rotation = facing;
        d.gravityScale = 9.f;
        const BodyId p = world->createBody(d);
        world->setVelocity(p, launch);

        // Fly until the ground reports the touch; the landing point is where the
        // path comes back down to the launch height.
        std::vector<Vec3> path{start};
        bool landed = false;
        for (int i = 0; i < 500 && !landed; ++i) {
            world->step(kStep);
            path.push_back(world->pose(p).position);
            for (const TriggerContact& contact : contactsOf(p)) landed = landed || contact.other == floor;
        }
        ASSERT_TRUE(landed);
        const Vec3 last = path[path.size() - 1], before = path[path.size() - 2];
        EXPECT_LE(last.y, 0.05f + 1e-3f);  // reported in the step that reaches the ground
        EXPECT_GT(before.y, 0.05f);
        std::size_t i = path.size() - 1;
        while (i > 1 && path[i - 1].y < start.y) --i;
        const float t = (path[i - 1].y - start.y) / (path[i - 1].y - path[i].y);
        const Vec3 landing = lerp(path[i - 1], path[i], t);
        const Vec3 travelled{landing.x - start.x, 0.f, landing.z - start.z};
        EXPECT_NEAR(travelled.magnitude(), c.distance, 0.05f * c.distance);
        EXPECT_GT(dot(travelled, c.direction), 0.f);
        world->destroyBody(p);
    }
}

// A static trigger zone and a unit walking through it: in, staying, out, in again.
TEST_F(PhysicsWorldTest, TriggerReportsEachEntryOnce) {
    BodyDesc zoneDesc = staticBody(ShapeDesc::box({1.f, 1.f, 1.f}), {0.f, 1.f, 0.f}, 10);
    zoneDesc.isTrigger = true;
    const BodyId zone = world->createBody(zoneDesc);
    const BodyId unit = world->createBody(kinematicUnit({0.f, 0.f, -5.f}, 20));

    struct Move { float z; int expectedEntries; };
    const Move moves[] = {{-4.f, 0}, {-1.f, 1}, {0.f, 0}, {0.5f, 0}, {5.f, 0}, {4.f, 0}, {0.f, 1}, {0.f, 0}};
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << "unit at z " << m.z);
        world->setPose(unit, {0.f, 0.f, m.z}, Quat::identity());
        world->step(kStep);
        const auto entries = contactsOf(zone);
        ASSERT_EQ(int(entries.size()), m.expectedEntries);
        EXPECT_EQ(world->triggerContacts().size(), entries.size());  // none from the unit's side: it is no trigger
        if (!entries.empty()) {
            EXPECT_EQ(entries[0].other, unit);
            EXPECT_EQ(entries[0].triggerUserData, 10u);
            EXPECT_EQ(entries[0].otherUserData, 20u);
        }
    }
}

TEST_F(PhysicsWorldTest, TriggerCreatedAroundABodyReportsItOnceOnly) {
    const BodyId unit = world->createBody(kinematicUnit({0.f, 0.f, 0.f}));
    BodyDesc zoneDesc = staticBody(ShapeDesc::sphere(2.f), {0.f, 1.f, 0.f});
    zoneDesc.isTrigger = true;
    const BodyId zone = world->createBody(zoneDesc);
    world->step(kStep);
    ASSERT_EQ(contactsOf(zone).size(), 1u);
    EXPECT_EQ(contactsOf(zone)[0].other, unit);
    for (int i = 0; i < 10; ++i) {
        world->step(kStep);
        EXPECT_TRUE(world->triggerContacts().empty());
    }
}

// Projectiles are dynamic triggers; whatever they touch must be reported, also when
// one step carries them further than their own size.
TEST_F(PhysicsWorldTest, DynamicTriggerReportsGroundUnitsAndOtherTriggers) {
    world->setGravity({0.f, -10.f, 0.f});
    const BodyId floor = world->createBody(ground(1));
    const BodyId unit = world->createBody(kinematicUnit({0.f, 0.f, 10.f}, 2));
    BodyDesc zoneDesc = staticBody(ShapeDesc::box({5.f, 5.f, 0.5f}), {0.f, 0.f, -10.f}, 3);
    zoneDesc.isTrigger = true;
    const BodyId zone = world->createBody(zoneDesc);
    const BodyId wall = world->createBody(staticBody(ShapeDesc::box({0.05f, 5.f, 5.f}), {30.f, 0.f, 0.f}, 4));

    struct Case { const char* name; Vec3 start; Vec3 velocity; float gravityScale; BodyId expected; };
    const Case cases[] = {
        {"falls on the ground", {5.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, 1.f, floor},
        // Steps of 1.2 m: no step ends overlapping the unit or the wall.
        {"crosses a unit at 60 m/s", {0.f, 1.f, 8.3f}, {0.f, 0.f, 60.f}, 0.f, unit},
        {"crosses a thin wall at 60 m/s", {28.3f, 1.f, 0.f}, {60.f, 0.f, 0.f}, 0.f, wall},
        {"enters a trigger zone", {0.f, 1.f, -8.f}, {0.f, 0.f, -20.f}, 0.f, zone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyDesc d = projectile(c.start, 99);
        d.gravityScale = c.gravityScale;
        const BodyId p = world->createBody(d);
        world->setVelocity(p, c.velocity);
        std::vector<BodyId> touched;
        for (int i = 0; i < 50 && touched.empty(); ++i) {
            world->step(kStep);
            for (const TriggerContact& contact : contactsOf(p)) touched.push_back(contact.other);
        }
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_EQ(touched[0], c.expected);
        if (c.expected == zone) {
            // Both are triggers: the zone hears of the projectile as well.
            ASSERT_EQ(contactsOf(zone).size(), 1u);
            EXPECT_EQ(contactsOf(zone)[0].otherUserData, 99u);
        }
        // No collision response: the projectile flies on.
        EXPECT_GT(world->velocity(p).magnitude(), 1.f);
        world->destroyBody(p);
    }
    expectNear(world->pose(unit).position, {0.f, 0.f, 10.f}, 1e-6f);
}

TEST_F(PhysicsWorldTest, DestroyingBodiesWhileHandlingContactsIsSafe) {
    const BodyId floor = world->createBody(ground());
    std::vector<BodyId> shots;
    for (int i = 0; i < 20; ++i) shots.push_back(world->createBody(projectile({float(i), 0.04f, 0.f}, i)));
    world->step(kStep);
    ASSERT_EQ(world->triggerContacts().size(), 20u);

    // Destroy each projectile and, half-way through, the ground they all touch.
    int handled = 0;
    for (const TriggerContact& c : world->triggerContacts()) {
        EXPECT_EQ(c.other, floor);
        world->destroyBody(c.trigger);
        world->destroyBody(c.trigger);  // twice is harmless
        if (++handled == 10) world->destroyBody(c.other);
    }
    EXPECT_EQ(handled, 20);
    EXPECT_EQ(world->bodyCount(), 0u);

    // Stale handles are ignored and never name a new body.
    const BodyId fresh = world->createBody(projectile({0.f, 5.f, 0.f}));
    for (BodyId old : shots) EXPECT_NE(old, fresh);
    world->setPose(shots[0], {1.f, 1.f, 1.f}, Quat::identity());
    world->setVelocity(shots[0], {1.f, 0.f, 0.f});
    EXPECT_FALSE(world->contains(shots[0]));
    expectNear(world->pose(shots[0]).position, {}, 0.f);
    expectNear(world->pose(fresh).position, {0.f, 5.f, 0.f}, 1e-6f);
    world->step(kStep);
    EXPECT_TRUE(world->triggerContacts().empty());
}

// Frames of a paused game give no steps, so nothing moves; unpaused, 60 frames make 50 steps.
TEST_F(PhysicsWorldTest, FixedStepperDrivesTheWorldOnGameTime) {
    const BodyId ball = world->createBody([] {
        BodyDesc d = staticBody(ShapeDesc::sphere(0.5f), {0.f, 10.f, 0.f});
        d.type = BodyType::Dynamic;
        return d;
    }());
    world->setVelocity(ball, {1.f, 0.f, 0.f});
    FixedStepper stepper;
    Time time;
    auto runFrames = [&](int frames) {
        int steps = 0;
        for (int f = 0; f < frames; ++f) {
            time.advance(1.0 / 60.0);
            for (int n = stepper.advance(time.deltaTime()); n > 0; --n, ++steps) world->step(stepper.stepSeconds());
        }
        return steps;
    };
    time.setTimeScale(0.0);
    EXPECT_EQ(runFrames(120), 0);
    expectNear(world->pose(ball).position, {0.f, 10.f, 0.f}, 0.f);
    time.setTimeScale(1.0);
    EXPECT_EQ(runFrames(60), 50);
    EXPECT_NEAR(world->pose(ball).position.x, 1.f, 1e-4f);
    time.setTimeScale(2.0);
    EXPECT_EQ(runFrames(60), 100);
}

TEST(FixedStepper, CountsWholeStepsAndCapsLongFrames) {
    struct Case { const char* name; std::vector<double> deltas; std::vector<int> steps; };
    const Case cases[] = {
        {"exact steps, also as floats", {0.02, double(0.02f), 0.04}, {1, 1, 2}},
        {"remainders carry over", {0.015, 0.015, 0.015, 0.015, 0.005}, {0, 1, 1, 1, 0}},
        {"paused, negative, not a number", {0.0, -1.0, std::nan("")}, {0, 0, 0}},
        {"a stall is capped and its excess dropped", {10.0, 0.01}, {FixedStepper::kDefaultMaxSteps, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepper stepper;
        for (std::size_t i = 0; i < c.deltas.size(); ++i) EXPECT_EQ(stepper.advance(c.deltas[i]), c.steps[i]) << i;
        EXPECT_GE(stepper.alpha(), 0.f);
        EXPECT_LT(stepper.alpha(), 1.f);
    }
}

TEST_F(PhysicsWorldTest, GravityActsPerBody) {
    world->setGravity({0.f, -10.f, 0.f});
    struct Case { bool useGravity; float scale; float expectedDrop; };
    // One second of fall; the integrator at 50 Hz falls about 2% further than 5 m.
    const Case cases[] = {{true, 1.f, 5.f}, {true, 2.f, 10.f}, {true, 0.f, 0.f}, {false, 3.f, 0.f}};
    std::vector<BodyId> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        BodyDesc d = staticBody(ShapeDesc::sphere(0.5f), {float(i) * 5.f, 100.f, 0.f});
        d.type = BodyType::Dynamic;
        d.useGravity = cases[i].useGravity;
        d.gravityScale = cases[i].scale;
        bodies.push_back(world->createBody(d));
    }
    for (int i = 0; i < 50; ++i) world->step(kStep);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(100.f - world->pose(bodies[i]).position.y, cases[i].expectedDrop, 0.03f * cases[i].expectedDrop + 1e-4f);
    }

    // Changing world gravity or a body's settings applies to bodies already falling.
    world->setUseGravity(bodies[3], true);
    world->setGravityScale(bodies[0], 0.f);
    world->setGravity({0.f, 10.f, 0.f});
    const float v1 = world->velocity(bodies[1]).y, v0 = world->velocity(bodies[0]).y;
    world->step(kStep);
    EXPECT_NEAR(world->velocity(bodies[1]).y - v1, 2.f * 10.f * kStep, 1e-4f);
    EXPECT_NEAR(world->velocity(bodies[3]).y, 3.f * 10.f * kStep, 1e-4f);  // from rest
    EXPECT_FLOAT_EQ(world->velocity(bodies[0]).y, v0);
}

// A unit walks by setPose; the world reads its velocity off the move.
TEST_F(PhysicsWorldTest, KinematicBodyFollowsPosesWithDerivedVelocity) {
    const BodyId unit = world->createBody(kinematicUnit({0.f, 0.f, 0.f}));
    const Quat facing = Quat::euler(0.f, 90.f, 0.f);
    world->setPose(unit, {0.f, 0.f, 0.06f}, facing);
    world->step(kStep);
    expectNear(world->velocity(unit), {0.f, 0.f, 3.f}, 1e-3f);
    expectNear(world->pose(unit).position, {0.f, 0.f, 0.06f}, 1e-6f);  // origin, not the capsule's centre
    EXPECT_LT(angleBetween(world->pose(unit).rotation, facing), 0.1f);  // degrees
    // Rays find it at its new pose before the next step.
    world->setPose(unit, {20.f, 0.f, 0.f}, Quat::identity());
    auto hit = world->raycast({{20.f, 0.9f, -10.f}, {0.f, 0.f, 1.f}}, 20.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, unit);
    EXPECT_NEAR(hit->distance, 9.6f, 1e-3f);
}

TEST_F(PhysicsWorldTest, BadShapesAreRefusedOrCorrectedWithOneLogLine) {
    auto sink = std::make_shared<CaptureSink>();
    Log::addSink(sink);
    struct Case { const char* name; BodyDesc desc; bool created; };
    BodyDesc movingMesh = staticBody(ShapeDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}), {});
    movingMesh.type = BodyType::Dynamic;
    BodyDesc massless = projectile({});
    massless.mass = 0.f;
    const Case cases[] = {
        {"flat box", staticBody(ShapeDesc::box({1.f, 0.f, 1.f}), {}), false},
        {"negative sphere", staticBody(ShapeDesc::sphere(-1.f), {}), false},
        {"short heightfield data", staticBody(ShapeDesc::heightfield(3, 3, 1.f, {0, 0, 0}), {}), false},
        {"heightfield of one row", staticBody(ShapeDesc::heightfield(3, 1, 1.f, {0, 0, 0}), {}), false},
        {"heightfield with NaN", staticBody(ShapeDesc::heightfield(2, 2, 1.f, {0, 0, std::nanf(""), 0}), {}), false},
        {"mesh index out of range", staticBody(ShapeDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}), {}), false},
        {"mesh with a partial triangle", staticBody(ShapeDesc::triangleMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}), {}), false},
        {"moving mesh becomes static", movingMesh, true},
        {"massless dynamic body gets 1 kg", massless, true},
        {"capsule shorter than its diameter", staticBody(ShapeDesc::capsule(1.f, 1.f), {}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink->clear();
        const BodyId id = world->createBody(c.desc);
        EXPECT_EQ(id != kNoBody, c.created);
        EXPECT_EQ(sink->lines().size(), 1u);
    }
    Log::removeSink(sink);
    EXPECT_EQ(world->bodyCount(), 3u);
    for (int i = 0; i < 5; ++i) world->step(kStep);  // the corrected bodies simulate
}

}  // namespace

namespace {

// Units are kinematic triggers by the thousand: they must not meet each other or kinematic
// bodies, yet hear trigger zones, projectiles and the ground, and still report the velocity
// of their moves.
TEST_F(PhysicsWorldTest, KinematicTriggersMeetWhatCanTouchThemButNotEachOther) {
    auto unitTrigger = [](Vec3 at, std::uint64_t user) {
        BodyDesc d = kinematicUnit(at, user);
        d.isTrigger = true;
        return d;
    };
    BodyDesc zone = staticBody(ShapeDesc::box({1.f, 1.f, 1.f}), {0.f, 1.f, 0.f}, 2);
    zone.isTrigger = true;
    BodyDesc arrow = projectile({0.f, 1.f, 0.f}, 2);
    arrow.gravityScale = 0.f;
    struct Case { const char* name; BodyDesc other; bool meets; };
    const Case cases[] = {
        {"another unit", unitTrigger({0.2f, 0.f, 0.f}, 2), false},
        {"a kinematic solid", kinematicUnit({0.2f, 0.f, 0.f}, 2), false},
        {"a trigger zone", zone, true},
        {"a projectile", arrow, true},
        {"the ground it stands in", staticBody(ShapeDesc::box({100.f, 1.f, 100.f}), {0.f, -0.99f, 0.f}, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = createBulletPhysicsWorld();
        const BodyId unit = fresh->createBody(unitTrigger({0.f, 0.f, 0.f}, 1));
        const BodyId other = fresh->createBody(c.other);
        fresh->step(kStep);
        bool unitHeard = false;
        for (const TriggerContact& k : fresh->triggerContacts())
            unitHeard |= k.trigger == unit && k.other == other;
        EXPECT_EQ(unitHeard, c.meets);
    }
    const BodyId unit = world->createBody(unitTrigger({0.f, 0.f, 0.f}, 1));
    world->setPose(unit, {0.f, 0.f, 0.06f}, Quat::identity());
    world->step(kStep);
    expectNear(world->velocity(unit), {0.f, 0.f, 3.f}, 1e-3f);
    world->step(kStep);
    expectNear(world->velocity(unit), {0.f, 0.f, 0.f}, 1e-6f);
    world->destroyBody(unit);
    EXPECT_FALSE(world->contains(unit));
}

}  // namespace

namespace {

// The broadphase keeps padded bounds for units and renews them only when a unit leaves
// them; what touches and what a ray hits must still follow the unit's true shape and place.
TEST_F(PhysicsWorldTest, UnitsMovedWithinTheirPaddingMeetByTheirTrueShape) {
    BodyDesc d = kinematicUnit({0.f, 0.f, 0.f}, 1);
    d.isTrigger = true;
    struct Case { const char* name; Vec3 moveTo; Vec3 arrowAt; bool meets; };
    const Case cases[] = {
        {"a small step, arrow where the unit now is", {0.1f, 0.f, 0.f}, {0.1f, 1.f, 0.f}, true},
        {"a small step, arrow where it was", {0.25f, 0.f, 0.f}, {-0.35f, 1.f, 0.f}, false},
        {"a long step, arrow where the unit now is", {3.f, 0.f, 0.f}, {3.f, 1.f, 0.f}, true},
        {"beside the unit, within the padding", {0.f, 0.f, 0.f}, {0.6f, 1.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = createBulletPhysicsWorld();
        const BodyId unit = fresh->createBody(d);
        fresh->step(kStep);
        fresh->setPose(unit, c.moveTo, Quat::identity());
        // A ray between steps finds the unit where it was put.
        auto hit = fresh->raycast({c.moveTo + Vec3{0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}}, 10.f, TriggerQuery::Include);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, unit);
        BodyDesc arrow = projectile(c.arrowAt, 2);
        arrow.gravityScale = 0.f;
        const BodyId other = fresh->createBody(arrow);
        fresh->step(kStep);
        bool met = false;
        for (const TriggerContact& k : fresh->triggerContacts()) met |= k.trigger == other && k.other == unit;
        EXPECT_EQ(met, c.meets);
    }
}

}  // namespace

namespace {

// A batch of placements large enough to be shared out among threads ends exactly as the
// same placements made one by one: poses, velocities and what the units touch.
TEST_F(PhysicsWorldTest, PlacementsInOneBatchEndAsOneByOne) {
    auto build = [](PhysicsWorld& w, std::vector<BodyId>& units) {
        w.createBody(ground(1000));
        for (int i = 0; i < 600; ++i) {
            BodyDesc d = kinematicUnit({static_cast<float>(i % 30), 0.f, static_cast<float>(i / 30)}, 1 + i);
            d.isTrigger = true;
            units.push_back(w.createBody(d));
        }
        for (int i = 0; i < 20; ++i) {
            BodyDesc arrow = projectile({i * 1.5f + 0.3f, 1.f, 5.f}, 2000 + i);
            arrow.gravityScale = 0.f;
            w.createBody(arrow);
        }
    };
    auto batched = createBulletPhysicsWorld(), single = createBulletPhysicsWorld();
    std::vector<BodyId> a, b;
    size_t contacts = 0;
    build(*batched, a);
    build(*single, b);
    for (int step = 0; step < 20; ++step) {
        std::vector<PhysicsWorld::Placement> moves;
        for (size_t i = 0; i < a.size(); ++i) {
            const float t = 0.05f * static_cast<float>(step + 1);
            moves.push_back({a[i], {static_cast<float>(i % 30) + t * ((i % 3) - 1.f), 0.f, static_cast<float>(i / 30) + t},
                             Quat::euler(0.f, 10.f * step, 0.f)});
        }
        batched->setPoses(moves);
        for (size_t i = 0; i < b.size(); ++i) single->setPose(b[i], moves[i].position, moves[i].rotation);
        batched->step(kStep);
        single->step(kStep);
        ASSERT_EQ(batched->triggerContacts().size(), single->triggerContacts().size()) << "step " << step;
        contacts += batched->triggerContacts().size();
        for (size_t k = 0; k < batched->triggerContacts().size(); ++k) {
            EXPECT_EQ(batched->triggerContacts()[k].triggerUserData, single->triggerContacts()[k].triggerUserData);
            EXPECT_EQ(batched->triggerContacts()[k].otherUserData, single->triggerContacts()[k].otherUserData);
        }
    }
    EXPECT_GT(contacts, 20u) << "the arrows should meet units as they pass";
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(batched->pose(a[i]).position, single->pose(b[i]).position);
        EXPECT_EQ(batched->velocity(a[i]), single->velocity(b[i]));
    }
}

}  // namespace

namespace {

// An army in its ground with arrows through it, its units leaving one after another (the
// oldest, the newest, every few in between) while others step out of the ground and back:
// the pairs of the bodies that go must go, and only theirs. With a helper thread the pairs
// are tested on two threads: what the units touch must be the same either way.
TEST_F(PhysicsWorldTest, BodiesLeavingAnArmyLeaveTheOthersContactsWhole) {
    struct Army {
        std::unique_ptr<PhysicsWorld> world;
        std::vector<BodyId> units;
        std::vector<std::uint64_t> heard;  // (trigger, other) user data of every contact, in order
        std::vector<bool> down;            // per unit: standing in the ground
        size_t touchesDue = 0;             // the times a unit came to stand in the ground
    };
    auto build = [](int helpers) {
        Army a{createBulletPhysicsWorld(helpers), {}, {}, std::vector<bool>(600, false), 0};
        a.world->createBody(staticBody(ShapeDesc::box({100.f, 1.f, 100.f}), {0.f, -0.99f, 0.f}, 1));
        for (int i = 0; i < 600; ++i) {
            BodyDesc d = kinematicUnit({static_cast<float>(i % 30), 0.f, static_cast<float>(i / 30)}, 10 + i);
            d.isTrigger = true;
            a.units.push_back(a.world->createBody(d));
        }
        return a;
    };
    Army armies[] = {build(0), build(1)};
    for (Army& a : armies) {
        for (int step = 0; step < 40; ++step) {
            PhysicsWorld& w = *a.world;
            // Leavers: the newest unit, the oldest, and one further in each step.
            if (step % 4 == 1 && !a.units.empty()) {
                // An arrow made in the newest unit just before it goes puts a pair of that unit
                // last in the cache: its removal must take the pair moved into its place too.
                BodyDesc stuck = projectile(w.pose(a.units.back()).position + Vec3{0.f, 1.f, 0.f}, 9000 + step);
                stuck.gravityScale = 0.f;
                w.createBody(stuck);
                for (size_t at : {a.units.size() - 1, size_t{0}, a.units.size() / 3}) {
                    if (at >= a.units.size()) continue;
                    w.destroyBody(a.units[at]);
                    a.units.erase(a.units.begin() + static_cast<std::ptrdiff_t>(at));
                    a.down.erase(a.down.begin() + static_cast<std::ptrdiff_t>(at));
                }
            }
            // A row steps out of the ground and back in: each return is a new touch.
            std::vector<bool> now(a.units.size(), true);
            for (size_t i = 0; i < a.units.size(); ++i) now[i] = w.pose(a.units[i]).position.y == 0.f;
            for (size_t i = step % 5; i < a.units.size(); i += 5) {
                const Pose p = w.pose(a.units[i]);
                w.setPose(a.units[i], {p.position.x, step % 2 ? 0.f : 0.5f, p.position.z}, Quat::identity());
                now[i] = step % 2 != 0;
            }
            for (size_t i = 0; i < a.units.size(); ++i) a.touchesDue += now[i] && !a.down[i];
            a.down = now;
            if (step % 3 == 0) {
                BodyDesc arrow = projectile({-1.f, 1.f, static_cast<float>(step % 20)}, 5000 + step);
                arrow.gravityScale = 0.f;
                const BodyId id = w.createBody(arrow);
                w.setVelocity(id, {30.f, 0.f, 0.f});
            }
            w.step(kStep);
            for (const TriggerContact& k : w.triggerContacts()) {
                a.heard.push_back(k.triggerUserData << 32 | k.otherUserData);
                // An arrow goes at its first unit, as the game's do.
                if (k.triggerUserData >= 5000 && k.triggerUserData < 9000 && w.contains(k.trigger)) w.destroyBody(k.trigger);
            }
        }
    }
    EXPECT_EQ(armies[0].heard, armies[1].heard);
    // Every unit of the army that came to stand in the ground was heard doing so, once.
    const Army& a = armies[0];
    size_t groundTouches = 0, arrowHits = 0;
    for (std::uint64_t k : a.heard) {
        groundTouches += (k & 0xffffffffu) == 1;
        arrowHits += (k >> 32) >= 5000 && (k >> 32) < 9000;
    }
    EXPECT_EQ(groundTouches, a.touchesDue);
    EXPECT_GT(a.touchesDue, 1500u);
    EXPECT_GT(arrowHits, 0u);
}

}  // namespace
