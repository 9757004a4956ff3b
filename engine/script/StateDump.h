#pragma once
#include <string>

namespace cf {
class Engine;
/// The state of every loaded object as JSON text: names, tags, active flags, poses,
/// components with their fields, time and the stored preferences.
std::string dumpState(Engine& engine);
}  // namespace cf
