/*
 * Drives a battle unit with three routines that run side by side and share target, distance and
 * locked. MoveToEnemy chases the target, updates distance each frame of play and notices when the
 * unit's own health has run out. CheckEnemyState searches again when the target is gone, dead or
 * out of reach, and AttackRoutine strikes while distance is within stopping distance. A blow
 * lowers the target's health directly, and the target's own MoveToEnemy then calls die. Clearing
 * locked ends all three loops, on death as well as when no enemy is left.
 */
#include "game/units/AI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "game/units/BattleReferee.h"
#include "game/units/KillLog.h"
#include "game/units/UnitIndex.h"

namespace cf {

namespace {

// Close and far attacks of the casters: the distance up to which the attack is close,
// and damage and seconds between attacks for each.
struct CasterAttack {
    float closeRange;
    int closeDamage;
    float closeSpeed;
    int farDamage;
    float farSpeed;
    Vec3 effectOffset;
};

// Gives the fixed attack figures of a caster, or null for the other types, which keep the damage
// and atkspeed set on the unit. The pointer refers to a static, so the caller never frees it. A
// Mage at distance 2 hits for 15 every 1.5 s, and at 2.1 for 30 every 2 s.
const CasterAttack* casterAttack(AI::CharacterType t) {
    static const CasterAttack mage{2.f, 15, 1.5f, 30, 2.f, {0, 0.5f, 0}};
    static const CasterAttack priest{2.f, 20, 1.5f, 10, 2.f, {0, 0.5f, -0.5f}};
    static const CasterAttack darkPriest{3.f, 60, 0.8f, 110, 0.8f, {0, 0.5f, -0.5f}};
    static const CasterAttack darkMage{2.f, 120, 1.3f, 300, 1.5f, {0, 0.5f, 0}};
    switch (t) {
        case AI::CharacterType::Mage: return &mage;
        case AI::CharacterType::Priest: return &priest;
        case AI::CharacterType::DarkPriest: return &darkPriest;
        case AI::CharacterType::DarkMage: return &darkMage;
        default: return nullptr;
    }
}

}  // namespace

void AI::describe(Fields& f) {
    f("maxhp", maxhp);
    f("health", health);
    f("target", target);
    f("speed", speed);
    f("damage", damage);
    f("atkspeed", atkspeed);
    f("atkSfx", atkSfx);
    f("atkSecondarySfx", atkSecondarySfx);
    f("fireball", fireball);
    f("arrowTemplate", arrowTemplate);
    f("siegeRock", siegeRock);
    f("_angle", _angle);
    f("audioSource", audioSource);
    f("animator", animator);
    f("navAgent", navAgent);
    f("distance", distance);
    f("locked", locked);
    f("attacking", attacking);
    f("dead", dead);
    f("enemies", enemies);
    static const std::vector<std::string_view> types{"Infernary", "Mage", "Ranged", "Siege", "Priest", "DarkPriest", "DarkMage"};
    f.enumeration("myCharType", myCharType, types);
}

// A missing referee counts as not started here and as not playing in battlePlaying, so without one
// units neither search nor move.
bool AI::battleNotStarted(Engine& engine) {
    const BattleReferee* referee = UnitsBattle::of(engine).referee;
    return !referee || referee->battlePhase() == BattleReferee::Phase::BeforePlay;
}

void AI::setLiteralSearch(Engine& engine, bool on) { UnitsBattle::of(engine).literalSearch = on; }
bool AI::endReported(Engine& engine) { return UnitsBattle::of(engine).endReported; }
void AI::setEndReported(Engine& engine) { UnitsBattle::of(engine).endReported = true; }

// The tag of the side a unit of tag `tag` fights, or null for a unit of neither side.
static const char* opposingTag(const std::string& tag) {
    return tag == "Player" ? "Enemy" : (tag == "Enemy" ? "Player" : nullptr);
}

static bool battlePlaying(Engine& engine) {
    const BattleReferee* referee = UnitsBattle::of(engine).referee;
    return referee && referee->battlePhase() == BattleReferee::Phase::Playing;
}

void AI::onEnable() {
    // A newly enabled unit clears the end report, so that the battle it joins can report its end
    // again.
    UnitsBattle::of(engine()).endReported = false;
    // The health at this moment becomes the maximum, replacing any maxhp set before.
    maxhp = health;
    navAgent = gameObject().getComponent<NavMeshAgent>();
    audioSource = gameObject().getComponent<AudioSource>();
    animator = gameObject().getComponent<Animator>();
    UnitIndex::install(engine()).add(*this);
    // Comes after the component lookups, because a search may already steer or stop the agent and
    // play an animation.
    Retarget();
    check = startRoutine(CheckEnemyState());
    move = startRoutine(MoveToEnemy());
    attack = startRoutine(AttackRoutine());
}

void AI::onDisable() {
    if (auto* index = engine().system<UnitIndex>()) index->remove(*this);
}

// Linear search that skips removed objects, objects without an AI and the dead. The comparison is
// strict, so the first of two equally near enemies wins: distances 5, 3, 3 choose the second
// entry. When nothing qualifies, target keeps its old value and null is returned.
GameObject* AI::GetClosestEnemy(const std::vector<Ref<GameObject>>& enemies2) {
    float best = INFINITY;
    GameObject* chosen = nullptr;
    const Vec3 me = transform().position();
    for (const auto& ref : enemies2) {
        GameObject* o = ref.get();
        if (!o) continue;
        float d = cf::distance(o->transform().position(), me);
        AI* ai = o->getComponent<AI>();
        if (d < best && ai && !ai->dead) {
            chosen = o;
            best = d;
        }
    }
    if (chosen) target = chosen;
    return chosen;
}

GameObject* AI::chooseIndexed() {
    const char* other = opposingTag(gameObject().tag());
    if (!other) return GetClosestEnemy(enemies);  // neither side: the list of its previous search
    AI* a = UnitIndex::install(engine()).closest(other, transform().position());
    if (!a) return nullptr;
    target = &a->gameObject();
    return &a->gameObject();
}

void AI::Retarget() {
    // Before play the other side may still be empty; searching then would report a victory and
    // clear locked, which ends the unit's routines.
    if (battleNotStarted(engine())) return;
    GameObject* chosen = nullptr;
    UnitsBattle& battle = UnitsBattle::of(engine());
    // The literal search rebuilds the enemy list from the tags each time, while the other path
    // asks the UnitIndex for the closest unit.
    if (battle.literalSearch) {
        if (const char* other = opposingTag(gameObject().tag())) {
            enemies.clear();
            engine().forEachWithTag(other, [&](GameObject& o) { enemies.emplace_back(&o); });
        }
        chosen = GetClosestEnemy(enemies);
    } else {
        chosen = chooseIndexed();
    }
    if (!chosen) {
        // Each unit that finds no enemy comes through here, but only the first one reports; the
        // rest just stop. The side reported as winner is the searching unit's own.
        if (!battle.endReported) {
            Log::info("Battle Over!");
            if (battle.referee) battle.referee->sideWon(gameObject().compareTag("Player"));
            battle.endReported = true;
        }
        locked = false;
        if (navAgent) navAgent->setStopped(true);
        playAnim("idle");
        return;
    }
    Vec3 tp = chosen->transform().position();
    if (navAgent) navAgent->setDestination(tp);
    distance = cf::distance(transform().position(), tp);
    // Within reach the walk animation is left out, so that it does not replace an attack
    // animation.
    if (distance < stoppingDistance()) return;
    playAnim("walk");
}

Routine AI::CheckEnemyState() {
    while (locked) {
        co_await nextFrame();
        if (!battlePlaying(engine())) continue;
        // The agent and the target's transform are read this frame, here and by the pursuit
        // right after: asking for them now lets their memory arrive while the target's AI is
        // looked up.
        if (NavMeshAgent* agent = navAgent.get()) {
            __builtin_prefetch(agent);
            __builtin_prefetch(reinterpret_cast<const char*>(agent) + 64);
        }
        if (GameObject* chased = target.get()) __builtin_prefetch(&chased->transform());
        AI* t = targetAI();
        // A living target within reach is kept even if another enemy comes nearer. A unit still
        // chasing searches again after each 0.1 s wait, not every frame, and may switch to a
        // closer enemy on the way.
        if (!t || t->dead || distance > stoppingDistance()) {
            co_await waitForSeconds(0.1);
            Retarget();
        }
    }
}

// Returns the target's AI, or null without a target, and remembers it to spare a component lookup
// on every frame.
AI* AI::targetAI() {
    GameObject* t = target.get();
    if (!t) return nullptr;
    // The kept one holds while it lives on the same object; a new target (or a removed
    // component) looks again.
    if (AI* kept = m_targetAI.get(); kept && &kept->gameObject() == t) return kept;
    AI* found = t->getComponent<AI>();
    m_targetAI = found;
    return found;
}

Routine AI::MoveToEnemy() {
    while (locked) {
        if (battlePlaying(engine())) {
            if (GameObject* t = target.get()) {
                // Ask for the agent's memory now, so that it arrives while the target is
                // looked up and faced: in a big battle it is seldom in the cache.
                NavMeshAgent* agent = navAgent.get();
                if (agent) {
                    __builtin_prefetch(agent);
                    __builtin_prefetch(reinterpret_cast<const char*>(agent) + 64);
                }
                Vec3 tp = t->transform().position();
                transform().lookAt(tp);
                distance = cf::distance(transform().position(), tp);
                if (agent) agent->setDestination(tp);
            }
            // Health is tested here and not where the blow lands, so a unit brought to zero dies
            // at its own next step of this loop, and only while the battle is playing.
            if (health <= 0.f) die();
        }
        co_await nextFrame();
    }
}

Routine AI::AttackRoutine() {
    while (locked) {
        co_await nextFrame();
        if (distance <= stoppingDistance()) {
            AttackEnemy();
            // atkspeed is read after the attack, because for casters AttackEnemy has just set it
            // to suit the distance of this blow.
            co_await waitForSeconds(atkspeed);
        }
    }
}

// Runs inside MoveToEnemy, so that routine is not stopped here but ends at its next loop test,
// once locked is false. The dead flag keeps GetClosestEnemy from choosing the body during the 5 s
// before it is destroyed.
void AI::die() {
    stopRoutine(check);
    stopRoutine(attack);
    locked = false;
    dead = true;
    playAnim("death1");
    if (navAgent) {
        navAgent->setStopped(true);
        navAgent->setEnabled(false);
    }
    engine().destroy(gameObject(), 5.0);
}

void AI::playAnim(const char* state) {
    if (animator) animator->play(state);
}

void AI::playSound(const std::string& clip) {
    if (audioSource && !clip.empty()) audioSource->playOneShot(clip);
}

// Returns null when the unit has no template; the message is logged once per unit name, and the
// attack still does its damage.
GameObject* AI::spawn(const Ref<GameObject>& tpl, Vec3 at) {
    if (!tpl) {
        Log::once("nospawn:" + gameObject().name(), "unit " + gameObject().name() + " has nothing to spawn for its attack");
        return nullptr;
    }
    return engine().instantiate(*tpl, at, Quat::identity());
}

void AI::AttackEnemy() {
    // Flips on each attack, so the two animations alternate: starting from false, atk1, atk2,
    // atk1.
    const bool f = attacking;
    attacking = !f;
    const char* first = f ? "atk2" : "atk1";
    const char* close = f ? "atkm2" : "atkm1";
    GameObject* t = target.get();
    if (const CasterAttack* c = casterAttack(myCharType)) {
        // The limit itself counts as close. Damage and interval are rewritten on every blow, so a
        // caster changes attack as the distance changes.
        if (distance <= c->closeRange) {
            damage = c->closeDamage;
            atkspeed = c->closeSpeed;
            playSound(atkSecondarySfx);
            playAnim(close);
        } else {
            damage = c->farDamage;
            atkspeed = c->farSpeed;
            playSound(atkSfx);
            playAnim(first);
            if (t)
                if (GameObject* fx = spawn(fireball, t->transform().position() + c->effectOffset)) engine().destroy(*fx, 1.5);
        }
    } else if (myCharType == CharacterType::Ranged || myCharType == CharacterType::Siege) {
        playAnim(first);
        playSound(atkSfx);
        bool ranged = myCharType == CharacterType::Ranged;
        Vec3 at = transform().position() + Vec3{0, ranged ? 0.7f : 1.f, 0};
        if (GameObject* p = spawn(ranged ? arrowTemplate : siegeRock, at)) Launch(*p);
    } else {
        playAnim(first);
        playSound(atkSfx);
    }
    // The damage lands now, whatever the projectile or effect does afterwards.
    if (AI* ai = targetAI()) {
        // Only the blow that takes health from above zero to zero or below is reported as a kill.
        // With 10 health and two hits of 15, the first leaves -5 and reports; the second finds the
        // target already down.
        const bool standing = ai->health > 0.f;
        ai->health -= static_cast<float>(damage);
        if (standing && ai->health <= 0.f)
            if (KillLog* kills = engine().system<KillLog>()) kills->onKill.invoke(*this, *ai);
    }
}

// Aims the projectile at the target and derives its launch speed from the level-ground range
// formula, v = sqrt(d * |g| / sin(2 * angle)). Gravity's y is negative, hence the minus sign: with
// d = 10, y = -9.81 and 45 degrees, v is about 9.9.
void AI::Launch(GameObject& projectile) {
    if (GameObject* t = target.get()) projectile.transform().lookAt(t->transform().position(), Vec3::up());
    const float theta = _angle * 3.14159265f / 180.f;
    const float g = PhysicsSystem::install(engine()).gravity().y;
    float v = std::sqrt(-(distance * g) / std::sin(2.f * theta));
    // At 0 degrees the sine is zero and the quotient is not finite; between 90 and 180 the sine is
    // negative and the root is NaN. Zero speed keeps such values out of the physics.
    if (!std::isfinite(v)) {
        Log::once("launch:" + gameObject().name(), "unit " + gameObject().name() + " has a launch angle outside (0, 90)");
        v = 0.f;
    }
    Vec3 local{0.f, v * std::sin(theta), v * std::cos(theta)};
    Vec3 velocity = projectile.transform().transformVector(local) * 3.f;
    if (auto* rb = projectile.getComponent<Rigidbody>()) rb->setVelocity(velocity);
}

// Turns the arrow along its velocity each frame, so that it tips over with its arc.
void ArrowSpawning::update() {
    if (auto* rb = gameObject().getComponent<Rigidbody>()) transform().setRotation(Quat::lookRotation(rb->velocity(), Vec3::up()));
}

// The arrow passes through objects tagged as its own side, "Enemy" when orc is set and "Player"
// otherwise, and is removed on touching anything else, untagged objects included. It deals no
// damage, since AttackEnemy did that at launch.
void ArrowSpawning::onTriggerEnter(GameObject& other) {
    if (!orc && !other.compareTag("Player")) engine().destroyImmediate(gameObject());
    else if (orc && !other.compareTag("Enemy")) engine().destroyImmediate(gameObject());
}

}  // namespace cf
