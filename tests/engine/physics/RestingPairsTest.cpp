// Resting pairs skip their search only while it could find nothing new: two Bullet worlds,
// one with Bullet's own configuration and one with the resting one, hold the same objects
// through the same moves, and after every step their manifolds agree bit for bit, ages
// included.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/RestingPairs.h"

namespace {

struct World {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btBoxShape groundShape{btVector3(20.f, 0.5f, 20.f)};
    btCapsuleShape unitShape{0.4f, 1.f};
    btSphereShape rockShape{0.3f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit World(std::unique_ptr<btDefaultCollisionConfiguration> c)
        : config(std::move(c)), dispatcher(config.get()), world(&dispatcher, &broadphase, config.get()) {}

    btCollisionObject& add(btCollisionShape& shape, btVector3 at, int flags) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(flags);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
        return *objects.back();
    }

    // Every manifold, by the indices of its two objects.
    std::map<std::pair<int, int>, std::vector<btManifoldPoint>> manifolds() {
        std::map<std::pair<int, int>, std::vector<btManifoldPoint>> out;
        auto index = [&](const btCollisionObject* o) {
            for (std::size_t i = 0; i < objects.size(); ++i)
                if (objects[i].get() == o) return static_cast<int>(i);
            return -1;
        };
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto& points = out[{index(m->getBody0()), index(m->getBody1())}];
            for (int j = 0; j < m->getNumContacts(); ++j) points.push_back(m->getContactPoint(j));
        }
        return out;
    }
};

bool sameBits(const btManifoldPoint& a, const btManifoldPoint& b) {
    // The vectors' unused fourth lanes aside, every field as stored.
    auto v = [](const btVector3& x, const btVector3& y) { return std::memcmp(&x, &y, 3 * sizeof(btScalar)) == 0; };
    return v(a.m_localPointA, b.m_localPointA) && v(a.m_localPointB, b.m_localPointB) &&
           v(a.m_positionWorldOnA, b.m_positionWorldOnA) && v(a.m_positionWorldOnB, b.m_positionWorldOnB) &&
           v(a.m_normalWorldOnB, b.m_normalWorldOnB) && std::memcmp(&a.m_distance1, &b.m_distance1, sizeof(btScalar)) == 0 &&
           a.m_combinedFriction == b.m_combinedFriction && a.m_lifeTime == b.m_lifeTime &&
           a.m_partId0 == b.m_partId0 && a.m_index1 == b.m_index1;
}

TEST(RestingPairs, ManifoldsMatchBulletsOwnThroughRestMovesAndMaterialChanges) {
    World plain(std::make_unique<btDefaultCollisionConfiguration>());
    auto resting = std::make_unique<cf::physics::RestingPairsConfiguration>();
    auto* restingConfig = resting.get();
    World skipping(std::move(resting));
    const int kinematicTrigger = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    for (World* w : {&plain, &skipping}) {
        w->add(w->groundShape, {0.f, -0.5f, 0.f}, btCollisionObject::CF_STATIC_OBJECT);
        // Units standing on the ground, two of them shoulder to shoulder, one a little apart.
        w->add(w->unitShape, {0.f, 0.85f, 0.f}, kinematicTrigger);
        w->add(w->unitShape, {0.7f, 0.85f, 0.f}, kinematicTrigger);
        w->add(w->unitShape, {3.f, 0.87f, 0.f}, kinematicTrigger);
        w->add(w->rockShape, {-2.f, 0.25f, 0.f}, kinematicTrigger);
    }
    // step -> what happens to both worlds before that step's search.
    auto move = [](World& w, int step) {
        auto place = [&](int i, btVector3 at) {
            w.objects[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        };
        switch (step) {
            case 10: place(1, {0.f, 0.85f, 0.05f}); break;             // a nudge while touching
            case 20: place(2, {0.7f, 3.f, 0.f}); break;                // lifted clear of all
            case 30: place(2, {0.7f, 0.85f, 0.f}); break;              // and put back
            case 40: w.objects[3]->setFriction(0.2f); break;           // a material changes in place
            case 50: w.objects[4]->getWorldTransform().setOrigin({-2.f, 0.24f, 0.f}); break;  // moved without a setter
            case 60: w.objects[1]->setWorldTransform(btTransform(btQuaternion({0, 1, 0}, 0.5f), {0.f, 0.85f, 0.05f})); break;
            case 70: w.objects[2]->getWorldTransform().setRotation(btQuaternion({1, 0, 0}, 0.3f)); break;  // tilted in place
            default: break;
        }
    };
    for (int step = 0; step < 90; ++step) {
        move(plain, step);
        move(skipping, step);
        plain.world.performDiscreteCollisionDetection();
        skipping.world.performDiscreteCollisionDetection();
        const auto a = plain.manifolds();
        const auto b = skipping.manifolds();
        ASSERT_EQ(a.size(), b.size()) << "step " << step;
        for (const auto& [objects, points] : a) {
            ASSERT_TRUE(b.count(objects)) << "step " << step;
            const auto& other = b.at(objects);
            ASSERT_EQ(points.size(), other.size()) << "step " << step << " pair " << objects.first << "-" << objects.second;
            for (std::size_t i = 0; i < points.size(); ++i)
                EXPECT_TRUE(sameBits(points[i], other[i]))
                    << "step " << step << " pair " << objects.first << "-" << objects.second << " point " << i;
        }
    }
    // The worlds agree because the resting one skipped searches, not because it searched all.
    EXPECT_GT(restingConfig->skippedSearches(), 200);
}

TEST(RestingPairs, PairsThatTakePushesAreAlwaysSearched) {
    auto config = std::make_unique<cf::physics::RestingPairsConfiguration>();
    auto* restingConfig = config.get();
    World w(std::move(config));
    w.add(w.groundShape, {0.f, -0.5f, 0.f}, btCollisionObject::CF_STATIC_OBJECT);
    // A plain object without the static or kinematic flag stands for a body the solver pushes.
    w.add(w.rockShape, {0.f, 0.29f, 0.f}, 0);
    for (int step = 0; step < 30; ++step) w.world.performDiscreteCollisionDetection();
    EXPECT_EQ(restingConfig->skippedSearches(), 0);
    EXPECT_EQ(w.dispatcher.getNumManifolds(), 1);
}

}  // namespace
