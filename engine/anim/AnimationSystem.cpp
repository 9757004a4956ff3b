#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/TransformAnimation.h"
#include "engine/scene/Engine.h"

namespace cf {

AnimationSystem& AnimationSystem::install(Engine& engine) {
    if (auto* s = engine.system<AnimationSystem>()) return *s;
    AnimationSystem& sys = engine.addSystem(std::make_unique<AnimationSystem>());
    // Components enabled before the system existed join it now.
    for (GameObject* o : engine.allObjects()) {
        if (!o->isLive()) continue;
        for (auto& c : o->components()) {
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            if (auto* a = dynamic_cast<Animator*>(c.get())) sys.add(*a);
            else if (auto* t = dynamic_cast<TransformAnimation*>(c.get())) sys.add(*t);
        }
    }
    return sys;
}

void AnimationSystem::animate(Engine& engine) {
    const double dt = engine.time().deltaTime();
    // Stepping an animator or posing a transform runs no game code, so the lists
    // cannot change here.
    for (Animator* a : m_animators) a->advance(dt);
    for (TransformAnimation* t : m_transformAnimations) t->apply();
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

void AnimationSystem::add(TransformAnimation& animation) {
    if (animation.m_system == this) return;
    if (animation.m_system) animation.m_system->remove(animation);
    m_transformAnimations.push_back(&animation);
    animation.m_system = this;
}

void AnimationSystem::remove(TransformAnimation& animation) {
    if (animation.m_system != this) return;
    std::erase(m_transformAnimations, &animation);
    animation.m_system = nullptr;
}

}  // namespace cf
