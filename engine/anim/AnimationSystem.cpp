/*
 * Keeps one list of animators and one of transform animations per engine and walks both each
 * frame, animators first. Components join and leave through add and remove, which share one pair
 * of templates. Each member stores its owning system and its slot in the list, so membership tests
 * and removal need no search.
 */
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

template <typename T>
void AnimationSystem::enlist(std::vector<T*>& list, T& member) {
    if (member.m_system == this) return;
    // Leaving the old system must come first: its delist clears m_system, which would otherwise
    // wipe the new owner.
    if (member.m_system) member.m_system->remove(member);
    member.m_systemSlot = list.size();
    list.push_back(&member);
    member.m_system = this;
}

template <typename T>
void AnimationSystem::delist(std::vector<T*>& list, T& member) {
    if (member.m_system != this) return;
    const size_t slot = member.m_systemSlot;
    // With [A, B, C], removing A moves C into slot 0, sets C's slot to 0 and shortens the list to
    // [C, B]. Removing the last member just overwrites it with itself before the pop.
    if (slot < list.size() && list[slot] == &member) {
        T* last = list.back();
        list[slot] = last;
        last->m_systemSlot = slot;
        list.pop_back();
    }
    member.m_system = nullptr;
}

void AnimationSystem::add(Animator& animator) { enlist(m_animators, animator); }
void AnimationSystem::remove(Animator& animator) { delist(m_animators, animator); }
void AnimationSystem::add(TransformAnimation& animation) { enlist(m_transformAnimations, animation); }
void AnimationSystem::remove(TransformAnimation& animation) { delist(m_transformAnimations, animation); }

}  // namespace cf
