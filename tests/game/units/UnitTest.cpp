// One unit's rules: target choice, the attack table at its distance thresholds,
// the alternation of attack animations, the end report, Launch and projectiles.
#include "../support/BattleFixture.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "game/units/UnitIndex.h"

using namespace cf;
using namespace cf::test;

namespace {

struct Units : BattleFixture {
    void SetUp() override { build(1); }
    // Makes a unit whose animator has both attack pairs, atk1/atk2 and atkm1/atkm2. The three
    // lists match by index: atk1 is entry 2, so it lasts 0.5 and does not loop.
    AI* caster(AI::CharacterType type, Vec3 at) {
        GameObject* t = unitTemplate("Caster", "Player", 100, type, 10.f);
        auto* anim = t->addComponent<Animator>();
        anim->stateNames = {"idle", "walk", "atk1", "atk2", "atkm1", "atkm2", "death1"};
        anim->stateLengths = {1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 1};
        anim->stateLoops = {true, true, false, false, false, false, false};
        return spawn(t, at);
    }
};

// The two living orcs are both 3 away, so the one spawned first must win, and the dead one at
// distance 1 must be passed over although it is nearest.
TEST_F(Units, TargetChoiceTiesDeadUnitsAndTheIndexAgreeWithTheLiteralScan) {
    AI* me = spawn(humanTpl, {0, 0, 0});
    AI* first = spawn(orcTpl, {3, 0, 0});
    AI* tie = spawn(orcTpl, {-3, 0, 0});  // same distance, later in the search's order
    AI* closerDead = spawn(orcTpl, {1, 0, 0});
    closerDead->dead = true;
    gm->myGameState = GameManager::GameState::Playing;
    for (bool literal : {true, false}) {
        AI::setLiteralSearch(engine, literal);
        // Cleared so that the second search cannot pass on the target the first one left.
        me->target = nullptr;
        me->Retarget();
        EXPECT_EQ(me->target.get(), &first->gameObject()) << (literal ? "literal" : "indexed");
    }
    AI::setLiteralSearch(engine, false);
    (void)tie;
}

TEST_F(Units, IndexedSearchMatchesTheLiteralScanOnARandomField) {
    std::vector<AI*> humans, orcs;
    unsigned seed = 7;
    // A fixed seed gives the same field on every run; unsigned overflow wraps by definition.
    // Results lie in -30 to 29.99: seed 7 becomes 3429651764, shifted right by 8 it is 13397077,
    // modulo 6000 it is 5077, giving 20.77. Braces evaluate left to right, so x is drawn before z.
    auto rnd = [&] { seed = seed * 1103515245u + 12345u; return ((seed >> 8) % 6000) / 100.f - 30.f; };
    for (int i = 0; i < 60; ++i) humans.push_back(spawn(humanTpl, {rnd(), 0, rnd()}));
    // Enough orcs that the index gathers them on the crowd's threads.
    for (int i = 0; i < 700; ++i) orcs.push_back(spawn(orcTpl, {std::round(rnd()), 0, std::round(rnd())}));
    // Kills 234 of the 700 orcs, leaving 466. Their positions are whole numbers, so several can be
    // equally far from a human or share a spot, and the two searches must then break the tie
    // alike.
    for (int i = 0; i < 700; i += 3) orcs[i]->dead = true;
    gm->myGameState = GameManager::GameState::Playing;
    frames(1);
    for (AI* h : humans) {
        // The literal scan gives the expected answer. No frame runs between the two searches, so
        // both see the same positions and the same dead.
        AI::setLiteralSearch(engine, true);
        h->Retarget();
        GameObject* want = h->target.get();
        AI::setLiteralSearch(engine, false);
        h->target = nullptr;
        h->Retarget();
        EXPECT_EQ(h->target.get(), want);
    }
}

// The near attack includes its threshold: a Mage at 2 deals 15, at 2.01 it deals 30. Near attacks
// play the atkm pair and make no fireball; far ones play the atk pair and spawn one.
TEST_F(Units, CasterAttacksAtTheirThresholds) {
    struct Case { AI::CharacterType type; float distance; int damage; float atkspeed; bool effect; };
    const Case cases[] = {
        {AI::CharacterType::Mage, 2.f, 15, 1.5f, false},      {AI::CharacterType::Mage, 2.01f, 30, 2.f, true},
        {AI::CharacterType::Priest, 2.f, 20, 1.5f, false},    {AI::CharacterType::Priest, 5.f, 10, 2.f, true},
        {AI::CharacterType::DarkPriest, 3.f, 60, 0.8f, false}, {AI::CharacterType::DarkPriest, 3.5f, 110, 0.8f, true},
        {AI::CharacterType::DarkMage, 2.f, 120, 1.3f, false},  {AI::CharacterType::DarkMage, 9.f, 300, 1.5f, true},
    };
    GameObject* fireball = engine.createStaged("Fireball");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.distance);
        AI* a = caster(c.type, {0, 0, 0});
        a->fireball = fireball;
        AI* victim = spawn(orcTpl, {0, 0, c.distance});
        a->target = &victim->gameObject();
        // Set by hand because no frame runs to measure it. AttackEnemy chooses the attack from
        // this field, not from the positions.
        a->distance = c.distance;
        a->AttackEnemy();
        EXPECT_EQ(a->damage, c.damage);
        EXPECT_FLOAT_EQ(a->atkspeed, c.atkspeed);
        // Health is not clamped at zero: the DarkMage's far attack leaves 100 - 300 = -200.
        EXPECT_FLOAT_EQ(victim->health, 100.f - c.damage);
        // Each case uses a new caster, so the first animation of the pair is due.
        EXPECT_EQ(a->animator->currentState(), c.effect ? "atk1" : "atkm1");
        GameObject* fx = engine.find("Fireball(Clone)");
        EXPECT_EQ(fx != nullptr, c.effect);
        // Removed at once, or the next near attack would find this clone and seem to have spawned
        // it.
        if (fx) engine.destroyImmediate(*fx);
        engine.destroyImmediate(a->gameObject());
        engine.destroyImmediate(victim->gameObject());
    }
}

TEST_F(Units, TypesOutsideOneToSixAttackAsInfernary) {
    GameObject* fireball = engine.createStaged("Fireball");
    for (const int type : {0, 7, -1, 1000000}) {
        SCOPED_TRACE(type);
        AI* a = caster(static_cast<AI::CharacterType>(type), {0, 0, 0});
        a->fireball = fireball;
        // Read before the attack, since a caster's attack overwrites damage with its own value;
        // for these types it must stay as the template set it.
        const int damage = a->damage;
        AI* victim = spawn(orcTpl, {0, 0, 5.f});  // far enough for a caster's far attack
        a->target = &victim->gameObject();
        a->distance = 5.f;
        a->AttackEnemy();
        EXPECT_EQ(a->damage, damage);
        EXPECT_FLOAT_EQ(victim->health, 100.f - damage);
        EXPECT_EQ(a->animator->currentState(), "atk1");
        EXPECT_EQ(engine.find("Fireball(Clone)"), nullptr);
        engine.destroyImmediate(a->gameObject());
        engine.destroyImmediate(victim->gameObject());
    }
}

// One alternation is shared by both pairs and advances with each attack. Far, near, near, far
// therefore gives variants 1, 2, 1, 2; a separate count for each pair would make the second attack
// atkm1 instead of atkm2.
TEST_F(Units, AttackAnimationsAlternateAcrossBothPairs) {
    AI* mage = caster(AI::CharacterType::Mage, {0, 0, 0});
    AI* victim = spawn(orcTpl, {0, 0, 1});
    victim->health = 1e6f;
    mage->target = &victim->gameObject();
    std::vector<std::string> played;
    for (float d : {5.f, 1.f, 1.f, 5.f}) {
        mage->distance = d;
        mage->AttackEnemy();
        played.push_back(mage->animator->currentState());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"atk1", "atkm2", "atkm1", "atk2"}));
}

TEST_F(Units, UnitsWaitBeforeTheBattleAndFightAfterIt) {
    AI* h = spawn(humanTpl, {0, 0, 0});
    AI* o = spawn(orcTpl, {0, 0, 1});  // within range of each other
    seconds(2);
    EXPECT_FLOAT_EQ(o->health, 100.f);
    // Still 1000 although the orc stands 1 away: before the battle no distance has been measured.
    EXPECT_FLOAT_EQ(h->distance, 1000.f);
    gm->BeginBattle();
    seconds(12);  // 10 damage a second on each side: someone falls
    EXPECT_TRUE(h->dead || o->dead);
    EXPECT_EQ(logCount("Battle Over!"), 1);
    seconds(2);
    EXPECT_EQ(logCount("Battle Over!"), 1);  // reported once although survivors keep looking
    EXPECT_TRUE(gm->WinPanel->activeSelf() || gm->LosePanel->activeSelf());
}

TEST_F(Units, HealthExactlyZeroKillsAndTheBodyGoesFiveSecondsLater) {
    // Held by Ref because the last check reads it after the unit has been destroyed. The orc
    // starts 40 away, to keep the fight from touching the health set below.
    Ref<AI> h = spawn(humanTpl, {0, 0, -20});
    spawn(orcTpl, {0, 0, 20});
    gm->BeginBattle();
    h->health = 0;
    frames(2);
    EXPECT_TRUE(h->dead);
    EXPECT_FALSE(h->locked);
    h->health = 100;  // a dead unit never comes back
    // This wait ends just short of five seconds after the death and the next one passes it, so the
    // removal is caught between the two checks.
    seconds(4.9);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->dead);
    seconds(0.2);
    EXPECT_FALSE(h);  // destroyed: the reference reads null
}

// The expected velocity rises at 30 degrees, since 16.119 / 27.918 is about 0.577, with a speed of
// about 32.24. It has no x part because the target lies straight ahead on z.
TEST_F(Units, LaunchGivesTheWorkedExampleVelocity) {
    auto& physics = PhysicsSystem::install(engine);
    physics.setGravity({0, -10, 0});
    AI* archer = spawn(humanTpl, {0, 0, 0});
    AI* victim = spawn(orcTpl, {0, 0, 10});
    archer->target = &victim->gameObject();
    archer->distance = 10;
    GameObject* arrow = engine.createObject("arrow");
    auto* c = arrow->addComponent<Collider>();
    c->shape = Collider::Shape::Sphere;
    c->isTrigger = true;
    auto* rb = arrow->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    archer->Launch(*arrow);
    Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, 0.f, 1e-3f);
    EXPECT_NEAR(v.y, 16.119f, 2e-3f);
    EXPECT_NEAR(v.z, 27.918f, 2e-3f);
    archer->distance = 0;  // no distance: the projectile only falls
    archer->Launch(*arrow);
    // Close to zero right after a launch at about 32.24, so Launch replaces the old velocity and
    // does not add to it.
    EXPECT_NEAR(rb->velocity().magnitude(), 0.f, 1e-4f);
}

TEST_F(Units, ProjectilesPassTheirOwnSideAndVanishOnAnythingElse) {
    struct Case { bool orc; const char* otherTag; bool vanishes; };
    for (Case c : {Case{false, "Player", false}, Case{false, "Enemy", true}, Case{false, "Untagged", true},
                   Case{true, "Enemy", false}, Case{true, "Player", true}}) {
        SCOPED_TRACE(testing::Message() << c.orc << " meets " << c.otherTag);
        GameObject* p = engine.createObject("projectile");
        p->addComponent<ArrowSpawning>()->orc = c.orc;
        GameObject* other = engine.createObject("other");
        other->setTag(c.otherTag);
        // The handler is called directly, so no physics step is needed and collider setup plays no
        // part.
        p->getComponent<ArrowSpawning>()->onTriggerEnter(*other);
        EXPECT_EQ(!p->alive(), c.vanishes);
        // Only a survivor is destroyed here; a projectile that vanished has already been marked as
        // gone.
        if (p->alive()) engine.destroyImmediate(*p);
        engine.destroyImmediate(*other);
    }
}

}  // namespace
