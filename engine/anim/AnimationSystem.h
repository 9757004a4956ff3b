#pragma once
// Steps every enabled Animator of an engine once a frame, in the animate
// phase, by the frame's game time, then lets every enabled TransformAnimation
// pose its object from the animators' new states. Both register themselves
// while enabled.
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace cf {

class Animator;
class Engine;
class TransformAnimation;

class AnimationSystem : public EngineSystem {
public:
    /// The engine's animation system, added first if it has none.
    static AnimationSystem& install(Engine& engine);

    void animate(Engine& engine) override;

    /// Called by Animator while enabled; each animator is listed once.
    void add(Animator& animator);
    void remove(Animator& animator);
    /// Animators being stepped, in no particular order (each steps on its own).
    const std::vector<Animator*>& animators() const { return m_animators; }

    /// Called by TransformAnimation while enabled; each is listed once.
    void add(TransformAnimation& animation);
    void remove(TransformAnimation& animation);
    /// Transform animations applied after the animators, in no particular order.
    const std::vector<TransformAnimation*>& transformAnimations() const { return m_transformAnimations; }

private:
    // Lists `member` in `list` once and points its m_system here (moving it from another system).
    // Removal puts the last member in the removed one's place, so a battle's dead leave at no cost.
    template <typename T>
    void enlist(std::vector<T*>& list, T& member);
    template <typename T>
    void delist(std::vector<T*>& list, T& member);

    std::vector<Animator*> m_animators;
    std::vector<TransformAnimation*> m_transformAnimations;
};

}  // namespace cf
