#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestField.h"

using namespace cf;

namespace {

constexpr float kDt = 1.f / 60.f;

float distXZ(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 40 m field with a broken wall of obstacles across its middle (x = 0) that agents crossing
// from west to east have to walk round.
class NavCrowdTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_mesh = new NavMesh;
        const NavBoxObstacle obstacles[] = {
            {{0, 1, -10}, {1.5f, 1, 3}, 0},
            {{0, 1, 0}, {1.5f, 1, 4}, 30},
            {{0, 1, 9}, {2, 1, 2}, 0},
        };
        ASSERT_EQ(s_mesh->build(test::flatField(20), obstacles), "");
    }
    static void TearDownTestSuite() {
        delete s_mesh;
        s_mesh = nullptr;
    }
    void SetUp() override {
        m_log = std::make_shared<CaptureSink>();
        Log::addSink(m_log);
        Log::resetOnce();
    }
    void TearDown() override { Log::removeSink(m_log); }

    static const NavMesh& mesh() { return *s_mesh; }

    // Steps `crowd` for `seconds` in frames of kDt, calling `each` after every frame.
    template <class Fn>
    static void run(NavCrowd& crowd, float seconds, Fn each) {
        for (int f = 0, n = static_cast<int>(seconds / kDt); f < n; ++f) {
            crowd.update(kDt);
            each();
        }
    }
    static void run(NavCrowd& crowd, float seconds) { run(crowd, seconds, [] {}); }

    std::shared_ptr<CaptureSink> m_log;
    static NavMesh* s_mesh;
};
NavMesh* NavCrowdTest::s_mesh = nullptr;

NavCrowdSettings serialSettings() {
    NavCrowdSettings s;
    s.maxAgents = 500;
    s.parallelCrowds = 1;
    s.steeringInterval = 1;
    s.workerThreads = 0;
    return s;
}
// Several crowds, steering every other frame, on a worker thread: the cheap configuration.
NavCrowdSettings splitSettings() {
    NavCrowdSettings s;
    s.maxAgents = 500;
    s.parallelCrowds = 2;
    s.steeringInterval = 2;
    s.workerThreads = 1;
    return s;
}

}  // namespace

TEST_F(NavCrowdTest, AgentsCrossTheFieldAndRestWithinStoppingDistance) {
    struct Case {
        const char* name;
        NavCrowdSettings settings;
        float stoppingDistance;
        NavAvoidance avoidance;
    };
    const Case cases[] = {
        {"serial, exact", serialSettings(), 0.f, NavAvoidance::None},
        {"serial, in range, avoiding", serialSettings(), 1.5f, NavAvoidance::High},
        {"split crowds, in range", splitSettings(), 1.5f, NavAvoidance::Low},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NavCrowd crowd(mesh(), c.settings);
        NavAgentParams params;
        params.stoppingDistance = c.stoppingDistance;
        params.avoidance = c.avoidance;
        std::vector<NavAgentId> ids;
        std::vector<Vec3> goals;
        for (int i = 0; i < 4; ++i) {
            const float z = -12.f + 7.f * i;
            ids.push_back(crowd.addAgent({-15, 0, z}, params));
            ASSERT_NE(ids.back(), kNoNavAgent);
            goals.push_back({15, 0, -z});
            ASSERT_TRUE(crowd.setDestination(ids.back(), goals.back()));
        }
        bool offMesh = false;
        run(crowd, 25.f, [&] {
            for (auto id : ids) offMesh |= !mesh().isOnMesh(crowd.position(id));
        });
        EXPECT_FALSE(offMesh);
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(crowd.hasArrived(ids[i]));
            const float d = distXZ(crowd.position(ids[i]), goals[i]);
            EXPECT_LE(d, std::max(c.stoppingDistance, 0.05f) + 1e-4f);
            // Coming to rest at the edge of the range, not deep inside it: at most two steps of
            // walking (the split configuration steers every other frame) past the edge.
            EXPECT_GE(d, c.stoppingDistance - 2.f * params.maxSpeed * kDt - 1e-3f);
        }
        // At rest it stays: no creeping further in.
        std::vector<Vec3> rest;
        for (auto id : ids) rest.push_back(crowd.position(id));
        run(crowd, 2.f);
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_LT(distXZ(crowd.position(ids[i]), rest[i]), 1e-4f);
            EXPECT_EQ(crowd.velocity(ids[i]).sqrMagnitude(), 0.f);
        }
    }
}

TEST_F(NavCrowdTest, FollowsADestinationMovedEveryFrame) {
    // A chased unit: the destination slides a few centimetres every frame, then stands.
    for (const auto& settings : {serialSettings(), splitSettings()}) {
        NavCrowd crowd(mesh(), settings);
        NavAgentParams params;
        params.stoppingDistance = 1.5f;
        const NavAgentId id = crowd.addAgent({-15, 0, -15}, params);
        Vec3 target{5, 0, 15};
        run(crowd, 6.f, [&] {
            target.x += 1.5f * kDt;  // walks east at 1.5 m/s
            crowd.setDestination(id, target);
        });
        EXPECT_FALSE(crowd.hasArrived(id));
        run(crowd, 15.f, [&] { crowd.setDestination(id, target); });
        EXPECT_TRUE(crowd.hasArrived(id));
        EXPECT_LE(distXZ(crowd.position(id), target), 1.5f + 1e-4f);
        EXPECT_GE(distXZ(crowd.position(id), target), 1.2f);

        // Once the target walks out of range the agent follows it again.
        target.z -= 3.f;
        crowd.setDestination(id, target);
        EXPECT_FALSE(crowd.hasArrived(id));
        run(crowd, 5.f, [&] { crowd.setDestination(id, target); });
        EXPECT_TRUE(crowd.hasArrived(id));
        EXPECT_LE(distXZ(crowd.position(id), target), 1.5f + 1e-4f);
    }
}

TEST_F(NavCrowdTest, StopHaltsWhereItIsAndResumeWalksOn) {
    for (const auto& settings : {serialSettings(), splitSettings()}) {
        NavCrowd crowd(mesh(), settings);
        const NavAgentId id = crowd.addAgent({-15, 0, 15});
        const Vec3 goal{15, 0, 15};
        crowd.setDestination(id, goal);
        run(crowd, 1.f + kDt);  // an odd frame count: the split crowds are mid-way between steering updates
        const Vec3 before = crowd.position(id);
        ASSERT_GT(crowd.velocity(id).magnitude(), 1.f);

        crowd.stop(id);
        EXPECT_TRUE(crowd.isStopped(id));
        EXPECT_LT(distXZ(crowd.position(id), before), 1e-4f);  // halts here, not where it steered last
        run(crowd, 2.f);
        EXPECT_LT(distXZ(crowd.position(id), before), 1e-4f);
        EXPECT_EQ(crowd.velocity(id).sqrMagnitude(), 0.f);
        EXPECT_FALSE(crowd.hasArrived(id));
        EXPECT_TRUE(crowd.hasDestination(id));

        crowd.resume(id);
        run(crowd, 1.f);
        EXPECT_GT(crowd.position(id).x, before.x + 1.f);

        // A new destination also ends a stop.
        crowd.stop(id);
        crowd.setDestination(id, goal);
        EXPECT_FALSE(crowd.isStopped(id));
        run(crowd, 12.f);
        EXPECT_TRUE(crowd.hasArrived(id));

        crowd.clearDestination(id);
        EXPECT_FALSE(crowd.hasDestination(id));
        EXPECT_FALSE(crowd.hasArrived(id));
    }
}

// 200 agents all sent to one point must form a disc around it, not a heap on it. Without
// avoidance every agent keeps pushing towards the centre, so this is the worst case of a melee.
TEST_F(NavCrowdTest, ConvergingAgentsKeepApart) {
    const Vec3 centre{-12, 0, 0};
    auto minGap = [&](NavCrowd& crowd, const std::vector<NavAgentId>& ids) {
        // Smallest distance between two agents as a share of their radii's sum.
        float worst = 1e9f;
        for (size_t i = 0; i < ids.size(); ++i)
            for (size_t j = i + 1; j < ids.size(); ++j) {
                const float reach = crowd.params(ids[i]).radius + crowd.params(ids[j]).radius;
                worst = std::min(worst, distXZ(crowd.position(ids[i]), crowd.position(ids[j])) / reach);
            }
        return worst;
    };
    auto converge = [&](NavCrowdSettings settings, NavAvoidance avoidance, float& worstGap) {
        NavCrowd crowd(mesh(), settings);
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 200; ++i) {
            NavAgentParams p;
            p.radius = i % 3 == 0 ? 0.6f : 0.4f;  // mixed sizes
            p.avoidance = avoidance;
            const float a = i * 0.0314159f * 2.f, r = 6.f + (i % 4) * 1.2f;
            ids.push_back(crowd.addAgent(centre + Vec3{r * std::cos(a), 0, r * std::sin(a)}, p));
            crowd.setDestination(ids.back(), centre);
        }
        worstGap = 1e9f;
        bool offMesh = false;
        int frame = 0;
        run(crowd, 12.f, [&] {
            // Once the rush has packed the blob, every fourth frame is measured.
            if (++frame > 240 && frame % 4 == 0) worstGap = std::min(worstGap, minGap(crowd, ids));
            if (frame % 30 == 0)
                for (auto id : ids) offMesh |= !mesh().isOnMesh(crowd.position(id), 0.5f);
        });
        EXPECT_FALSE(offMesh);
        // Packed discs of these sizes fill a circle of about 8 m radius; a heap would be far smaller.
        float spread = 0.f;
        for (auto id : ids) spread = std::max(spread, distXZ(crowd.position(id), centre));
        EXPECT_GT(spread, 6.f);
    };

    // Why 0.8 of the radii's sum: the separation pass removes 60 % of an overlap each frame and
    // takes away the speed an agent presses into its neighbours with, so what is left between
    // two frames is that share of one frame's step, regained at the agent's acceleration (about
    // 2 mm), plus the residue of three rings of agents pressing inwards: a few centimetres, where
    // 0.8 allows 16 cm. Without the pass, agents end up on top of each other (see below).
    for (const auto& [name, settings, avoidance] :
         {std::tuple{"serial", serialSettings(), NavAvoidance::None},
          std::tuple{"split", splitSettings(), NavAvoidance::None},
          std::tuple{"avoiding", serialSettings(), NavAvoidance::Medium}}) {
        SCOPED_TRACE(name);
        float gap = 0.f;
        converge(settings, avoidance, gap);
        EXPECT_GE(gap, 0.8f);
    }
    // The crowd's own collision handling alone lets the heap interpenetrate: the test scenario
    // is dense enough to show the fault the separation pass fixes.
    NavCrowdSettings none = serialSettings();
    none.separation = false;
    float gap = 0.f;
    converge(none, NavAvoidance::None, gap);
    EXPECT_LT(gap, 0.6f);
}

TEST_F(NavCrowdTest, ZeroOrNegativeTimeMovesNothing) {
    NavCrowd crowd(mesh(), splitSettings());
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 30; ++i) {
        ids.push_back(crowd.addAgent({-15.f + (i % 5) * 0.7f, 0, -5.f + (i / 5) * 0.7f}));
        crowd.setDestination(ids.back(), {15, 0, 0});
    }
    run(crowd, 0.5f + kDt);
    std::vector<Vec3> pos, vel;
    for (auto id : ids) {
        pos.push_back(crowd.position(id));
        vel.push_back(crowd.velocity(id));
    }
    for (float dt : {0.f, -1.f, std::nanf("")})
        for (int f = 0; f < 10; ++f) crowd.update(dt);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(crowd.position(ids[i]), pos[i]);
        EXPECT_EQ(crowd.velocity(ids[i]), vel[i]);
    }
}

TEST_F(NavCrowdTest, HugeTimeStepIsClamped) {
    NavCrowdSettings settings = serialSettings();
    NavCrowd crowd(mesh(), settings);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 30; ++i) {
        // A tight block near the obstacles, so pushes and walls are both in play.
        ids.push_back(crowd.addAgent({-3.5f + (i % 5) * 0.5f, 0, -2.f + (i / 5) * 0.5f}));
        crowd.setDestination(ids.back(), {15, 0, 0});
    }
    run(crowd, 0.5f);
    std::vector<Vec3> before;
    for (auto id : ids) before.push_back(crowd.position(id));
    crowd.update(1000.f);
    const NavAgentParams p;
    for (size_t i = 0; i < ids.size(); ++i) {
        const Vec3 at = crowd.position(ids[i]);
        EXPECT_TRUE(mesh().isOnMesh(at));
        // One clamped step of walking plus at most one radius of separation push.
        EXPECT_LE(distXZ(at, before[i]), p.maxSpeed * settings.maxTimeStep + p.radius + 1e-3f);
    }
}

TEST_F(NavCrowdTest, TeleportMovesAtOnceAndKeepsTheDestination) {
    NavCrowd crowd(mesh(), splitSettings());
    const NavAgentId id = crowd.addAgent({-15, 0, 15});
    crowd.setDestination(id, {15, 0, 15});
    run(crowd, 1.f + kDt);

    ASSERT_TRUE(crowd.teleport(id, {-15, 0.6f, -15}));
    EXPECT_LT(distXZ(crowd.position(id), {-15, 0, -15}), 1e-3f);
    EXPECT_NEAR(crowd.position(id).y, 0.f, 0.15f);  // snapped down onto the ground
    EXPECT_EQ(crowd.velocity(id).sqrMagnitude(), 0.f);
    run(crowd, 25.f);
    EXPECT_TRUE(crowd.hasArrived(id));
    EXPECT_LT(distXZ(crowd.position(id), {15, 0, 15}), 0.06f);

    // Into an obstacle's core (further than the search extents from any walkable ground) fails.
    NavCrowdSettings narrow = splitSettings();
    narrow.searchHalfExtents = {0.5f, 1.f, 0.5f};
    NavCrowd strict(mesh(), narrow);
    const NavAgentId other = strict.addAgent({-10, 0, -10});
    EXPECT_FALSE(strict.teleport(other, {0, 0, 9}));
    EXPECT_LT(distXZ(strict.position(other), {-10, 0, -10}), 1e-3f);
    EXPECT_EQ(m_log->lines().size(), 1u);
}

TEST_F(NavCrowdTest, RemovingAgentsWhileOthersWalk) {
    NavCrowd crowd(mesh(), splitSettings());
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(crowd.addAgent({-15.f + (i % 4) * 1.f, 0, -15.f + (i / 4) * 3.f}));
        crowd.setDestination(ids.back(), {14.f - (i % 4) * 1.f, 0, 15.f - (i / 4) * 3.f});
    }
    std::vector<NavAgentId> kept;
    int frame = 0;
    run(crowd, 3.f, [&] {
        // Remove one agent every few frames, from all crowds in turn.
        if (++frame % 7 == 0 && frame / 7 <= 20) {
            const NavAgentId id = ids[(frame / 7) * 2 - 1];
            crowd.removeAgent(id);
            EXPECT_FALSE(crowd.contains(id));
        }
    });
    for (size_t i = 0; i < ids.size(); ++i)
        if (crowd.contains(ids[i])) kept.push_back(ids[i]);
    EXPECT_EQ(crowd.agentCount(), 20);
    EXPECT_EQ(kept.size(), 20u);

    // Freed ids come back for new agents, which walk like the others.
    const NavAgentId late = crowd.addAgent({-15, 0, 0});
    EXPECT_TRUE(std::find(ids.begin(), ids.end(), late) != ids.end());
    crowd.setDestination(late, {15, 0, 0});
    kept.push_back(late);
    run(crowd, 25.f);
    for (auto id : kept) EXPECT_TRUE(crowd.hasArrived(id)) << id;
}

TEST_F(NavCrowdTest, ResultsDoNotDependOnWorkerThreads) {
    // A small crowd is advanced on the caller's thread alone, a large one shares the work.
    for (int agents : {60, 700}) {
        SCOPED_TRACE(agents);
        auto simulate = [&](int workers) {
            NavCrowdSettings s = splitSettings();
            s.maxAgents = 1000;
            s.workerThreads = workers;
            NavCrowd crowd(mesh(), s);
            std::vector<NavAgentId> ids;
            for (int i = 0; i < agents; ++i) {
                ids.push_back(crowd.addAgent({-17.f + (i % 20) * 0.8f, 0, -17.f + (i / 20) * 0.8f}));
                crowd.setDestination(ids.back(), {-5, 0, 12});
            }
            run(crowd, 4.f);
            std::vector<Vec3> out;
            for (auto id : ids) out.push_back(crowd.position(id));
            return out;
        };
        EXPECT_EQ(simulate(0), simulate(1));
    }
}

// A crowd sized for a large battle works only as far into its pool as its agents reach, and
// reaches further as they come: every agent, the last to fill it included, must be steered.
TEST_F(NavCrowdTest, EveryAgentOfAFullCrowdWalksAndFreedPlacesAreTakenAgain) {
    NavCrowdSettings s = serialSettings();
    s.maxAgents = 300;
    NavCrowd crowd(mesh(), s);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 300; ++i) ids.push_back(crowd.addAgent({-18.f + (i % 15) * 0.9f, 0, -16.f + (i / 15) * 1.6f}));
    ASSERT_EQ(std::count(ids.begin(), ids.end(), kNoNavAgent), 0);
    EXPECT_FALSE(crowd.hasRoom());
    EXPECT_EQ(crowd.addAgent({15, 0, 15}), kNoNavAgent);
    EXPECT_TRUE(m_log->contains("navcrowd: the crowd is full (300 agents); agent not added"));

    auto walkEast = [&](const std::vector<NavAgentId>& walkers) {
        std::vector<Vec3> from;
        for (NavAgentId id : walkers) {
            from.push_back(crowd.position(id));
            crowd.setDestination(id, crowd.position(id) + Vec3{2.f, 0, 0});
        }
        run(crowd, 1.f);
        for (size_t i = 0; i < walkers.size(); ++i)
            EXPECT_GT(crowd.position(walkers[i]).x - from[i].x, 0.5f) << "agent " << walkers[i] << " was not steered";
    };
    walkEast(ids);

    // Agents leave from the front and the back of the pool; the newcomers take their places
    // and are steered like the rest.
    std::vector<NavAgentId> left(ids.begin(), ids.begin() + 20);
    left.insert(left.end(), ids.end() - 20, ids.end());
    for (NavAgentId id : left) crowd.removeAgent(id);
    std::vector<NavAgentId> again;
    for (int i = 0; i < 40; ++i) again.push_back(crowd.addAgent({-18.f + (i % 20) * 1.5f, 0, 17.f - (i / 20) * 1.5f}));
    ASSERT_EQ(std::count(again.begin(), again.end(), kNoNavAgent), 0);
    std::vector<NavAgentId> sortedLeft = left, sortedAgain = again;
    std::sort(sortedLeft.begin(), sortedLeft.end());
    std::sort(sortedAgain.begin(), sortedAgain.end());
    EXPECT_EQ(sortedAgain, sortedLeft);
    walkEast(again);
}

TEST_F(NavCrowdTest, BadRequestsAreLoggedAndRefused) {
    NavMesh empty;
    {
        NavCrowd crowd(empty);
        EXPECT_EQ(crowd.addAgent({0, 0, 0}), kNoNavAgent);
        crowd.update(kDt);
    }
    EXPECT_TRUE(m_log->contains("navcrowd: the navmesh is not built; the crowd takes no agents"));

    NavCrowdSettings tiny = serialSettings();
    tiny.maxAgents = 2;
    NavCrowd crowd(mesh(), tiny);
    EXPECT_EQ(crowd.addAgent({0, 0, 50}), kNoNavAgent);  // far off the field
    const NavAgentId a = crowd.addAgent({-15, 0, 0});
    const NavAgentId b = crowd.addAgent({-15, 0, 2});
    ASSERT_NE(a, kNoNavAgent);
    ASSERT_NE(b, kNoNavAgent);
    EXPECT_EQ(crowd.addAgent({-15, 0, 4}), kNoNavAgent);
    EXPECT_TRUE(m_log->contains("navcrowd: the crowd is full (2 agents); agent not added"));

    // A destination far off the mesh: logged once, and the agent halts without a destination.
    EXPECT_TRUE(crowd.setDestination(a, {0, 0, 60}));
    EXPECT_FALSE(crowd.setDestination(b, {std::nanf(""), 0, 0}));
    run(crowd, 0.5f);
    EXPECT_FALSE(crowd.hasDestination(a));
    EXPECT_EQ(crowd.velocity(a).sqrMagnitude(), 0.f);
    EXPECT_FALSE(crowd.hasDestination(b));

    // Parameters from content out of range are clamped, not trusted.
    NavAgentParams wild;
    wild.radius = 50.f;
    wild.maxSpeed = -3.f;
    wild.stoppingDistance = std::nanf("");
    crowd.setParams(b, wild);
    EXPECT_EQ(crowd.params(b).radius, tiny.maxAgentRadius);
    EXPECT_EQ(crowd.params(b).maxSpeed, 0.f);
    EXPECT_EQ(crowd.params(b).stoppingDistance, 0.f);
    for (const auto& line : m_log->lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(m_log->lines().size(), 7u) << testing::PrintToString(m_log->lines());
}

namespace {

// The automatic steering interval follows the agents present: a small battle steers every
// agent every frame, whatever the crowd's capacity.
TEST_F(NavCrowdTest, AutomaticSteeringIntervalFollowsTheAgentsPresent) {
    auto walk = [&](NavCrowdSettings s) {
        NavCrowd crowd(mesh(), s);
        const NavAgentId id = crowd.addAgent({-15, 0, 5});
        crowd.setDestination(id, {15, 0, 5});
        run(crowd, 3.f);
        EXPECT_EQ(crowd.settings().steeringInterval, 1);
        return crowd.position(id);
    };
    NavCrowdSettings automatic;  // capacity 10,000
    NavCrowdSettings everyFrame;
    everyFrame.steeringInterval = 1;
    EXPECT_EQ(walk(automatic), walk(everyFrame));

    NavCrowd crowd(mesh());
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 1500; ++i) ids.push_back(crowd.addAgent({-17.f + (i % 40) * 0.9f, 0, -17.f + (i / 40) * 0.9f}));
    ids.erase(std::remove(ids.begin(), ids.end(), kNoNavAgent), ids.end());
    ASSERT_GT(ids.size(), 1000u);
    run(crowd, 0.05f);
    EXPECT_EQ(crowd.settings().steeringInterval, 2);
    for (size_t i = 20; i < ids.size(); ++i) crowd.removeAgent(ids[i]);
    run(crowd, 0.05f);
    EXPECT_EQ(crowd.settings().steeringInterval, 1);
}

}  // namespace
