#pragma once
// Owns the engine's Input and publishes it at the start of every frame.
#include <functional>

#include "engine/input/Input.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class Engine;

class InputSystem : public EngineSystem {
public:
    /// The engine's input system, added on first use (idempotent).
    static InputSystem& install(Engine& engine);
    /// The engine's input system, or null when none was installed.
    static InputSystem* find(const Engine& engine);

    Input& input() { return m_input; }
    const Input& input() const { return m_input; }

    /// Called at the start of every frame, before the state is published: a
    /// backend feeds its pending window events here.
    void setPoller(std::function<void(Input&)> poll) { m_poll = std::move(poll); }

    void beginFrame(Engine&) override;
    void heldFrame(Engine& e) override { beginFrame(e); }

private:
    Input m_input;
    std::function<void(Input&)> m_poll;
};

}  // namespace cf
