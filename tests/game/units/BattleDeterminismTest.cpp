// A battle of the game's own troops ends the same way whether the crowd steers on
// worker threads or on the main thread alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/ShippedContent.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/nav/scene/NavSystem.h"
#include "engine/physics/scene/Collider.h"
#include "game/battle/GameManager.h"
#include "game/units/AI.h"

using namespace cf;

namespace {

struct UnitState {
    float maxhp, health;
    Vec3 position;
    bool operator==(const UnitState&) const = default;
};

// Melee, ranged, siege and casters of both sides, 24 a side, 12 s into the fight.
std::vector<UnitState> playBattle(int workerThreads) {
    registerAllComponents();
    Engine engine;
    NavCrowdSettings crowd;
    crowd.workerThreads = workerThreads;
    engine.addSystem(std::make_unique<NavSystem>(engine, crowd));
    installSystems(engine);
    Content content(engine, test::kShippedContent);
    GameObject* ground = engine.createObject("Ground");
    auto* c = ground->addComponent<Collider>();
    c->size = {60, 1, 60};
    c->center = {0, -0.5f, 0};
    ground->addComponent<NavSurface>();
    auto* gm = engine.createObject("GameManager")->addComponent<GameManager>();
    const char* humans[] = {"Swordsman", "Archer", "Mage", "Catapult", "Priest", "Lancer"};
    const char* orcs[] = {"Grunt", "OrcArcher", "Shaman", "OrcCatapult", "DarkWizard", "Troll"};
    for (int i = 0; i < 24; ++i) {
        const float x = (i % 8 - 3.5f) * 2.f, z = 6.f + (i / 8) * 2.f;
        GameObject* h = content.templateNamed(std::string("battle/humans/") + humans[i % 6]);
        GameObject* o = content.templateNamed(std::string("battle/orcs/") + orcs[i % 6]);
        if (!h || !o) return {};
        engine.instantiate(*h, {x, 0, -z}, Quat::euler(0, 180, 0));
        engine.instantiate(*o, {x, 0, z}, Quat::identity());
    }
    engine.frame(1.0 / 60.0);
    gm->BeginBattle();
    for (int f = 0; f < 12 * 60; ++f) engine.frame(1.0 / 60.0);
    std::vector<UnitState> out;
    for (GameObject* o : engine.allObjects())
        if (AI* ai = o->getComponent<AI>()) out.push_back({ai->maxhp, ai->health, o->transform().position()});
    return out;
}

TEST(BattleDeterminism, WorkerThreadsDoNotChangeTheOutcome) {
    const auto alone = playBattle(0);
    const auto withWorker = playBattle(1);
    // The fallen are removed a few seconds after they die: those missing fought too.
    ASSERT_FALSE(alone.empty());
    ASSERT_LE(alone.size(), 48u);
    int fought = 48 - static_cast<int>(alone.size());
    for (const UnitState& u : alone) fought += u.health < u.maxhp;
    EXPECT_GT(fought, 0) << "the armies never met";
    EXPECT_TRUE(alone == withWorker);
}

}  // namespace
