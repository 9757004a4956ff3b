#pragma once
// A fingerprint of a battle's state: every unit's position, health and target.
// Two runs of the same battle agree on it bit for bit, whatever the process,
// the frame rate or the speed.
#include <cstdint>

namespace cf {

class Engine;

/// FNV-1a over the units (active objects with an AI component, in creation order): their
/// tag, position and health bits, whether they are dead, and their target as its place in
/// that order (-1 for none), so the hash does not depend on objects made before the battle.
std::uint64_t battleStateHash(const Engine& engine);

}  // namespace cf
