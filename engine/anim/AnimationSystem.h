#pragma once
// Steps every enabled Animator of an engine once a frame, in the animate
// phase, by the frame's game time. Animators register themselves while
// enabled.
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace cf {

class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
public:
    /// The engine's animation system, added first if it has none.
    static AnimationSystem& install(Engine& engine);

    void animate(Engine& engine) override;

    /// Called by Animator while enabled; each animator is listed once.
    void add(Animator& animator);
    void remove(Animator& animator);
    /// Animators being stepped, in the order they were enabled.
    const std::vector<Animator*>& animators() const { return m_animators; }

private:
    std::vector<Animator*> m_animators;
};

}  // namespace cf
