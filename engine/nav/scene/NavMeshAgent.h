#pragma once
// Navigation on scene objects: the walkable ground (NavSurface), boxes nothing
// walks through (NavMeshObstacle) and agents that walk to a destination
// (NavMeshAgent). While enabled, an agent owns its object's position.
#include "engine/nav/NavCrowd.h"
#include "engine/scene/GameObject.h"

namespace cf {

class NavSystem;

/// Marks its object's Collider (box or heightfield) as walkable ground for the navigation mesh.
class NavSurface : public Component {
    CF_COMPONENT(NavSurface)
public:
    void onEnable() override;
};

/// A box cut out of the navigation mesh (scenery that stands in the way), in its object's axes.
class NavMeshObstacle : public Component {
    CF_COMPONENT(NavMeshObstacle)
public:
    Vec3 size{1.f, 1.f, 1.f};
    Vec3 center;
    void describe(Fields& f) override;
    void onEnable() override;
};

class NavMeshAgent : public Component {
    CF_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;            ///< metres per second
    float acceleration = 8.f;      ///< metres per second squared
    float angularSpeed = 120.f;    ///< turning speed, degrees per second
    float stoppingDistance = 0.f;  ///< comes to rest this close to the destination, metres
    float radius = 0.5f;
    float height = 2.f;
    NavAvoidance avoidance = NavAvoidance::None;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Walks to the mesh point nearest `point`; false when the point is off the mesh.
    bool setDestination(Vec3 point);
    Vec3 destination() const { return m_destination; }
    /// The stop switch: halts the agent where it is; switching it off walks on.
    void setStopped(bool stopped);
    bool isStopped() const { return m_stopped; }
    /// Current velocity in metres per second.
    Vec3 velocity() const;
    /// Distance left to the destination on the ground plane (0 without one).
    float remainingDistance() const;
    /// True once at rest within the stopping distance of the destination.
    bool hasArrived() const;
    /// Applies changed speed, radius or stopping distance to the crowd.
    void applyParams();
    bool onNavMesh() const { return m_id != kNoNavAgent; }

private:
    friend class NavSystem;
    NavAgentParams params() const;
    NavAgentId m_id = kNoNavAgent;
    size_t m_listSlot = static_cast<size_t>(-1);  // position in the system's agent list
    Vec3 m_destination;
    bool m_hasDestination = false;
    bool m_stopped = false;
    Vec3 m_writtenPosition;  // where the system last put the object
};

}  // namespace cf
