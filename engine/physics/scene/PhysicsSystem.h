#pragma once
// Drives the physics world from the frame loop: one physics step per simulation step
// (1/60 s of game time; none while the time scale is 0),
// transforms exchanged with bodies, trigger contacts turned into onTriggerEnter.
#include <map>
#include <memory>
#include <optional>
#include <string>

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
    std::map<BodyId, Collider*> m_colliders;  // ordered: the exchange with the world runs in body order
};

}  // namespace cf

namespace cf {
/// Registers Collider and Rigidbody with the component registry.
void registerPhysicsComponents();
}  // namespace cf
