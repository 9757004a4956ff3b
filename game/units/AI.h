#pragma once
// One warrior's behaviour: choose the closest living enemy, walk to it while
// facing it, attack it at a fixed rhythm by unit kind, die at zero health, and
// report the end of the battle once when no enemy is left.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace cf {

class AI : public Component {
    CF_COMPONENT(AI)
public:
    enum class CharacterType : int { Infernary = 0, Mage = 1, Ranged = 2, Siege = 3, Priest = 4, DarkPriest = 5, DarkMage = 6 };

    float maxhp = 0.f;
    float health = 0.f;
    Ref<GameObject> target;  ///< the target's object; its transform is what is chased
    float speed = 0.f;
    int damage = 0;
    float atkspeed = 0.f;
    std::string atkSfx;
    std::string atkSecondarySfx;
    Ref<GameObject> fireball;
    Ref<GameObject> arrowTemplate;
    Ref<GameObject> siegeRock;
    float _angle = 30.f;
    Ref<AudioSource> audioSource;
    Ref<Animator> animator;
    Ref<NavMeshAgent> navAgent;
    float distance = 1000.f;
    bool locked = true;
    bool attacking = false;
    bool dead = false;
    std::vector<Ref<GameObject>> enemies;
    RoutineHandle check, move, attack;
    CharacterType myCharType = CharacterType::Infernary;

    /// Units of `engine` choose by scanning the whole tag search instead of the spatial
    /// index: the reference the index is checked against, for tests and benchmarks.
    static void setLiteralSearch(Engine& engine, bool on);
    /// The end of `engine`'s battle has been reported (by a unit or the battle's controller).
    static bool endReported(Engine& engine);
    static void setEndReported(Engine& engine);

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Looks up the other side and heads for its closest living unit; reports the end
    /// of the battle when none is left.
    void Retarget();
    /// The literal search: the first in `enemies2`'s order among strictly smaller distances,
    /// dead units passed over. Sets `target` when it finds one.
    GameObject* GetClosestEnemy(const std::vector<Ref<GameObject>>& enemies2);
    /// One attack on `target`, by unit kind.
    void AttackEnemy();
    /// Gives a projectile just spawned its flight towards `target`.
    void Launch(GameObject& projectile);

    /// True while the battle controller is in its placement state (or absent).
    static bool battleNotStarted(Engine& engine);

private:
    Routine CheckEnemyState();
    Routine MoveToEnemy();
    Routine AttackRoutine();
    GameObject* chooseIndexed();
    void playAnim(const char* state);
    void playSound(const std::string& clip);
    GameObject* spawn(const Ref<GameObject>& tpl, Vec3 at);
    void die();
    float stoppingDistance() const { return navAgent ? navAgent->stoppingDistance : 0.f; }
    /// The AI of `target`, or null; looked up once per target instead of every frame.
    AI* targetAI();
    Ref<AI> m_targetAI;
};

/// Turns a projectile nose-first along its flight and removes it at its first
/// contact with anything that is not of its own side.
class ArrowSpawning : public Component {
    CF_COMPONENT(ArrowSpawning)
public:
    bool orc = false;
    void describe(Fields& f) override { f("orc", orc); }
    void update() override;
    void onTriggerEnter(GameObject& other) override;
};

/// Kept on unit templates; it has no behaviour (and no update, so a frame does not call it).
class UpdateNav : public Component {
    CF_COMPONENT(UpdateNav)
};

}  // namespace cf
