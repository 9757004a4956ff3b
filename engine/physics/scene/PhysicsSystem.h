#pragma once
// Drives the physics world from the frame loop: one physics step per simulation step
// (1/60 s of game time; none while the time scale is 0),
// transforms exchanged with bodies, trigger contacts turned into onTriggerEnter.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/FixedStepper.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace cf {

class Collider;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    std::string tag;  ///< the hit object's tag
};

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(std::unique_ptr<PhysicsWorld> world);
    /// The engine's physics system, created over Bullet on first use.
    static PhysicsSystem& install(Engine& engine);

    void physics(Engine& engine) override;
    void objectDestroyed(Engine& engine, GameObject& object) override;

    /// Closest non-trigger collider along `ray` within `maxDistance` metres.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
    Vec3 gravity() const { return m_world->gravity(); }
    void setGravity(Vec3 g) { m_world->setGravity(g); }
    PhysicsWorld& world() { return *m_world; }
    FixedStepper& stepper() { return m_stepper; }

    /// Creates or re-creates the body of a collider (its shape, type or rigidbody changed).
    void attach(Collider& c);
    void detach(Collider& c);

private:
    void syncToWorld();
    void syncFromWorld();
    void dispatchContacts();

    std::unique_ptr<PhysicsWorld> m_world;
    FixedStepper m_stepper{static_cast<float>(Time::kStepSeconds)};
    std::unordered_map<BodyId, Collider*> m_colliders;  // lookups only: the exchange walks the lists below
    static void enlist(std::vector<Collider*>& list, Collider& c, size_t& slot);
    static void delist(std::vector<Collider*>& list, Collider& c, size_t Collider::*slot);
    std::vector<Collider*> m_attached;          // every collider with a body, in no order
    std::vector<Collider*> m_dynamicColliders;  // the ones the simulation moves, in no order
    std::vector<Collider*> m_promote;           // syncToWorld's scratch lists
    std::vector<PhysicsWorld::Placement> m_placements;
    struct Seen {
        enum Kind : unsigned char { Kept, Placed, Promoted } kind;
        PhysicsWorld::Placement placement;  // when Placed
    };
    std::vector<Seen> m_seen;  // per collider of m_attached
    std::vector<Component*> m_listeners;  // one contact's handlers, reused
};

}  // namespace cf

namespace cf {
/// Registers Collider and Rigidbody with the component registry.
void registerPhysicsComponents();
}  // namespace cf
