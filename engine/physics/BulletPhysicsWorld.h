#pragma once
// Factory of the physics world backed by Bullet (target clashfield_physics_bullet).
#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace cf {

/// A new, empty Bullet world with gravity (0, -9.81, 0). `helperThreads` threads besides the
/// caller's share the work of large steps; -1 takes one when the process may use two cores.
std::unique_ptr<PhysicsWorld> createBulletPhysicsWorld(int helperThreads = -1);

}  // namespace cf
