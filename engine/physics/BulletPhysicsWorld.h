#pragma once
// Factory of the physics world backed by Bullet (target clashfield_physics_bullet).
#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace cf {

/// A new, empty Bullet world with gravity (0, -9.81, 0).
std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld();

}  // namespace cf
