#pragma once
// Crowd of navigation agents walking on one NavMesh: paths, steering, avoidance
// and a separation pass that keeps dense melee blobs from collapsing.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Vec3.h"

namespace cf {

class NavMesh;

/// Identifies an agent of one crowd. Ids of removed agents are reused by later additions.
using NavAgentId = int;
constexpr NavAgentId kNoNavAgent = -1;

/// Velocity-obstacle avoidance of other agents: better quality samples more velocities
/// and costs more. With None agents walk straight and only the separation pass keeps them apart.
enum class NavAvoidance : std::uint8_t { None, Low, Medium, High };

/// One agent's body and motion. Out-of-range values (from content) are clamped and logged once.
struct NavAgentParams {
    float radius = 0.4f;            ///< metres [Limits: 0.05 <= value <= NavCrowdSettings::maxAgentRadius]
    float height = 2.f;             ///< metres [Limit: > 0]
    float maxSpeed = 3.5f;          ///< metres per second [Limit: >= 0]
    float maxAcceleration = 8.f;    ///< metres per second squared [Limit: >= 0]
    float stoppingDistance = 0.f;   ///< the agent comes to rest this close to its destination, in x-z, metres [Limit: >= 0]
    NavAvoidance avoidance = NavAvoidance::None;
};

/// How the crowd trades quality for time. Results depend on these settings but never on the
/// number of worker threads, so a battle replays the same on any machine.
struct NavCrowdSettings {
    int maxAgents = 20000;          ///< capacity [Limit: >= 1]
    float maxAgentRadius = 1.f;     ///< widest agent, metres [Limit: > 0]
    /// Agents are spread over `parallelCrowds * steeringInterval` independent crowds; each frame
    /// one interval's share of them steer (on the worker threads), the others coast on their velocity.
    /// Avoidance sees only agents of the same crowd; the separation pass sees all agents.
    int parallelCrowds = 2;         ///< [Limit: >= 1]
    /// Frames between two steering updates of an agent [Limits: 0..8]. 0 follows the agents
    /// present at each update: every frame up to 1,000 agents, every 2nd up to 4,000, every
    /// 3rd beyond (over parallelCrowds * 3 crowds).
    int steeringInterval = 0;
    int workerThreads = 1;          ///< threads besides the caller's that steer crowds [Limits: 0..parallelCrowds-1]
    bool separation = true;         ///< push overlapping agents apart (all agents, across crowds)
    float separationStiffness = 0.6f;  ///< share of an overlap resolved per frame [Limits: 0..1]
    /// A resting agent (arrived, stopped or without destination) yields this much of a push
    /// compared with a walking one, so walkers flow around a fighting line instead of shoving it.
    float restingYield = 0.25f;     ///< [Limits: 0..1]
    float maxTimeStep = 0.1f;       ///< longer frames are clamped to this, seconds [Limit: > 0]
    /// Other agents and walls are looked at within radius * this for steering and avoidance.
    float neighbourRangeScale = 2.5f;  ///< [Limit: >= 1]
    /// Cell of the grid the crowd finds neighbours in, metres; a few agents per cell is fastest.
    float neighbourCellSize = 2.f;     ///< [Limit: > 0]
    /// Shortcut the path every frame by a visibility ray (costs about 20 % more steering time).
    bool optimizePathVisibility = false;
    Vec3 searchHalfExtents{2.f, 4.f, 2.f};  ///< how far positions and destinations are snapped to the mesh, metres
};

/// The agents of one navigation mesh, advanced together once a frame. All calls are for the
/// thread that owns the crowd; update() may use worker threads internally.
class NavCrowd {
public:
    /// The mesh must be built and outlive the crowd. An unbuilt mesh gives an empty crowd
    /// that logs once and refuses agents.
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Adds an agent at the point of the mesh nearest `position` (within the search extents).
    /// @return its id, or kNoNavAgent (logged, unless `quietOffMesh` and the point is off the
    /// mesh) if the point is off the mesh or the crowd is full.
    NavAgentId addAgent(Vec3 position, const NavAgentParams& params = {}, bool quietOffMesh = false);
    /// Removes the agent; its id becomes free.
    void removeAgent(NavAgentId id);
    /// True if `id` names an agent of this crowd.
    bool contains(NavAgentId id) const;
    /// Number of agents.
    int agentCount() const;
    /// True when addAgent would find room for one more agent (the mesh under it aside).
    bool hasRoom() const;

    const NavAgentParams& params(NavAgentId id) const;
    /// Changes body and motion; a new stopping distance takes effect at once.
    void setParams(NavAgentId id, const NavAgentParams& params);

    /// Walks the agent to the mesh point nearest `point` and clears a stop. Cheap when called
    /// every frame with a slowly moving point. A point beyond the search extents of the mesh is
    /// found at the next update: logged once, and the agent halts without a destination.
    /// @return false (logged once, nothing changed) if `point` is not finite.
    bool setDestination(NavAgentId id, Vec3 point);
    /// Forgets the destination; the agent halts where it is.
    void clearDestination(NavAgentId id);
    /// Halts the agent where it is, keeping its destination; resume() or setDestination() walks on.
    void stop(NavAgentId id);
    void resume(NavAgentId id);
    bool isStopped(NavAgentId id) const;
    /// Moves the agent at once to the mesh point nearest `position`, keeping destination and stop.
    /// @return false (logged, agent left in place) if the point is off the mesh.
    bool teleport(NavAgentId id, Vec3 position);

    /// Current position on the mesh, metres.
    Vec3 position(NavAgentId id) const;
    /// Current velocity, metres per second (zero at rest).
    Vec3 velocity(NavAgentId id) const;
    bool hasDestination(NavAgentId id) const;
    /// The destination, snapped to the mesh once the crowd has taken it up (meaningful while hasDestination()).
    Vec3 destination(NavAgentId id) const;
    /// True once the agent has come to rest within its stopping distance of its destination.
    bool hasArrived(NavAgentId id) const;

    /// Advances every agent by `dt` seconds, clamped to maxTimeStep. dt <= 0 changes nothing.
    void update(float dt);

    /// Calls fn(begin, end) over slices of [0, count) on the crowd's worker threads and the
    /// caller's, returning when all are done. For work on agents that touches nothing shared;
    /// the slices do not depend on the number of threads.
    void parallelFor(int count, const std::function<void(int begin, int end)>& fn);

    /// The settings in use: limits applied; an automatic steering interval reads as the last update's.
    const NavCrowdSettings& settings() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace cf
