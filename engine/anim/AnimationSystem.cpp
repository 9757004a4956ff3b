#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"

namespace cf {

AnimationSystem& AnimationSystem::install(Engine& engine) {
    if (auto* s = engine.system<AnimationSystem>()) return *s;
    AnimationSystem& sys = engine.addSystem(std::make_unique<AnimationSystem>());
    // Animators enabled before the system existed join it now.
    for (GameObject* o : engine.allObjects())
        for (auto& c : o->components())
            if (auto* a = dynamic_cast<Animator*>(c.get()); a && o->isLive() && a->alive() && a->isActiveAndEnabled())
                sys.add(*a);
    return sys;
}

void AnimationSystem::animate(Engine& engine) {
    const double dt = engine.time().deltaTime();
    // Stepping an animator runs no game code, so the list cannot change here.
    for (Animator* a : m_animators) a->advance(dt);
}

void AnimationSystem::add(Animator& animator) {
    if (animator.m_system == this) return;
    if (animator.m_system) animator.m_system->remove(animator);
    m_animators.push_back(&animator);
    animator.m_system = this;
}

void AnimationSystem::remove(Animator& animator) {
    if (animator.m_system != this) return;
    std::erase(m_animators, &animator);
    animator.m_system = nullptr;
}

}  // namespace cf
