/*
 * Adds the engine's single input system on demand and publishes its state every frame.
 */
#include "engine/input/InputSystem.h"

#include <memory>

#include "engine/scene/Engine.h"

namespace cf {

InputSystem& InputSystem::install(Engine& engine) {
    if (auto* s = engine.system<InputSystem>()) return *s;
    return engine.addSystem(std::make_unique<InputSystem>());
}

InputSystem* InputSystem::find(const Engine& engine) { return engine.system<InputSystem>(); }

void InputSystem::beginFrame(Engine&) {
    // Polling comes first so that events fed here already show in this frame.
    if (m_poll) m_poll(m_input);
    m_input.beginFrame();
}

}  // namespace cf
