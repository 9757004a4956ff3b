#pragma once
// The unit the battle benchmarks field on both sides: a staged template as the game's
// troops are built, with an AI and a navigation agent.
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/scene/Engine.h"
#include "game/units/AI.h"

namespace cf::bench {

/// A staged fighter tagged `tag` (200 health, 10 damage, one attack a second, melee
/// reach) carrying `parts` model parts.
inline GameObject* fighterTemplate(Engine& engine, const char* tag, int parts = 0) {
    GameObject* t = engine.createStaged(tag);
    t->setTag(tag);
    auto* ai = t->addComponent<AI>();
    ai->health = 200;
    ai->damage = 10;
    ai->atkspeed = 1.f;
    auto* agent = t->addComponent<NavMeshAgent>();
    agent->stoppingDistance = 1.2f;
    agent->radius = 0.4f;
    for (int p = 0; p < parts; ++p)
        engine.createStaged("part", t)->transform().setLocalPosition({0.1f * p, 0.5f + 0.2f * p, 0});
    return t;
}

}  // namespace cf::bench
