#pragma once
// Collision shapes on scene objects. Without a Rigidbody a collider is static
// or kinematic: it follows its object's transform (units moved by navigation
// carry such colliders). With a Rigidbody the simulation moves the object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace cf {

class PhysicsSystem;

class Collider : public Component {
    CF_COMPONENT(Collider)
public:
    enum class Shape : int { Box, Sphere, Capsule, Heightfield };

    Shape shape = Shape::Box;
    Vec3 size{1.f, 1.f, 1.f};  ///< Box: full size in the object's axes, before its scale.
    Vec3 center;               ///< Offset of the shape in the object's axes.
    float radius = 0.5f;       ///< Sphere, Capsule.
    float height = 2.f;        ///< Capsule: total height along y.
    bool isTrigger = false;    ///< Reports entering colliders with onTriggerEnter, no collision response.
    int columns = 0, rows = 0; ///< Heightfield samples along x and z.
    float cellSize = 1.f;      ///< Heightfield sample spacing.
    std::vector<float> heights;///< Heightfield: heights[row * columns + col].

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    BodyId body() const { return m_body; }
    /// The shape description in world units (the object's scale applied).
    ShapeDesc shapeDesc() const;

private:
    friend class PhysicsSystem;
    BodyId m_body = kNoBody;
    Pose m_syncedPose;  // pose last exchanged with the world
    bool m_dynamic = false;
    bool m_moves = false;  // moved after creation without a rigidbody: kinematic
    bool m_static = false; // its body was made static (no rigidbody, never moved)
    size_t m_attachedSlot = static_cast<size_t>(-1);  // positions in the system's lists
    size_t m_dynamicSlot = static_cast<size_t>(-1);
};

/// Makes its object's collider a dynamic body moved by the simulation.
class Rigidbody : public Component {
    CF_COMPONENT(Rigidbody)
public:
    float mass = 1.f;
    bool useGravity = true;
    float gravityScale = 1.f;  ///< Multiplies world gravity for this body.
    bool isKinematic = false;  ///< Moved by its transform instead of the simulation.

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Linear velocity in metres per second.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    void setUseGravity(bool on);
    void setGravityScale(float s);
};

}  // namespace cf
