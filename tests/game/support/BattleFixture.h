/*
 * Gives battle tests a running engine that they fill, step and tap without content files. The
 * constructor only registers components and systems; build() then creates the scene, wires the
 * GameManager by hand and runs one frame so that its start sees everything in place. After that a
 * test copies units from the two templates with spawn(), acts through the GameManager or the
 * pointer, and advances time in steps of 1/60 s. The engine owns the objects, so the raw pointers
 * held here are valid only while it keeps them alive.
 */
#pragma once
// A small battle scene built in code: a camera over a 60 × 60 field whose orc
// half carries the "blocker" collider, a GameManager with its labels, arrays
// and panels, and one human and one orc troop template.
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/physics/scene/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/units/AI.h"

namespace cf::test {

struct BattleScene {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    GameManager* gm = nullptr;
    // A ground point in the human half (z below 0) that build() covers with the fight button, so a
    // tap there meets the interface and the field at once.
    static constexpr Vec3 kUnderButton{20, 0, -15};
    GameObject* humanTpl = nullptr;
    GameObject* orcTpl = nullptr;

    BattleScene() {
        registerAllComponents();
        installSystems(engine);
        Log::addSink(log);
    }
    // The sink list is static and outlives the scene; without this, lines from later tests would
    // keep reaching this capture.
    ~BattleScene() { Log::removeSink(log); }

    GameObject* object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->setActive(active);
        return o;
    }
    Ref<Text> label(const std::string& name) { return object(name)->addComponent<Text>(); }

    // The size goes into the transform's scale and the collider keeps its defaults, so the
    // measures given hold for a collider one unit across.
    GameObject* box(const char* name, const char* tag, Vec3 pos, Vec3 size) {
        GameObject* o = engine.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(pos);
        o->transform().setLocalScale(size);
        o->addComponent<Collider>();
        return o;
    }

    // Staged rather than created in the scene, so the template serves only as a source for
    // spawn(). With damage 10 and atkspeed 1, a unit of 100 health falls after ten hits. The range
    // is kept as the agent's stoppingDistance, not in AI.
    GameObject* unitTemplate(const char* name, const char* tag, float health, AI::CharacterType type, float range) {
        GameObject* t = engine.createStaged(name);
        t->setTag(tag);
        auto* ai = t->addComponent<AI>();
        ai->health = health;
        ai->damage = 10;
        ai->atkspeed = 1.f;
        ai->myCharType = type;
        t->addComponent<NavMeshAgent>()->stoppingDistance = range;
        return t;
    }

    /// Builds the scene; `missions` 1 for mission mode. Prefs must be set before.
    void build(int missionsMode, int currentMission = 0) {
        // Written before the GameManager is added, so the mode and the mission are already there
        // when its first frame runs.
        engine.prefs().setInt(keys::kMissions, missionsMode);
        engine.prefs().setInt(keys::kCurrentMission, currentMission);
        GameObject* cam = object("Main Camera");
        cam->setTag("MainCamera");
        // From height 40 with a pitch of 45 degrees, the view axis meets the ground 40 units
        // ahead, at z = -45 + 40 = -5, close to the middle of the field.
        cam->transform().setPosition({0, 40, -45});
        cam->transform().setEulerAngles({45, 0, 0});
        cam->addComponent<Camera>();
        box("Ground", "Untagged", {0, -0.5f, 0}, {60, 1, 60});
        // Spans z from 0 to 30 and rises to y = 0.1, while the ground's top is at y = 0. A ray
        // coming down from the camera therefore meets the blocker first in the orc half.
        box("Blocker", "blocker", {0, 0.05f, 15}, {60, 0.1f, 30});
        GameObject* canvas = object("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* button = object("FightButton", true, canvas);
        auto* rt = button->addComponent<RectTransform>();
        rt->sizeDelta = {200, 200};
        // Over the field: centred where the camera sees world (20, 0, -15).
        Vec3 under = cam->getComponent<Camera>()->worldToScreenPoint(kUnderButton);
        // Screen points are measured from a corner and the button from the centre, so half of 1280
        // × 720 is subtracted: a point at x = 840 becomes 200.
        rt->anchoredPosition = {under.x - 640.f, under.y - 360.f};
        button->addComponent<Image>();

        humanTpl = unitTemplate("Swordsman", "Player", 100, AI::CharacterType::Infernary, 1.5f);
        orcTpl = unitTemplate("Grunt", "Enemy", 100, AI::CharacterType::Infernary, 1.5f);

        GameObject* o = object("GameManager");
        gm = o->addComponent<GameManager>();
        // One template fills all the slots, so a test may pick any troop index and get the same
        // unit. Ten troops at 100 come to 1000, equal to the mission gold, and maxTroops is 10 as
        // well, so a test that must tell the two apart has to change one.
        gm->troops.assign(25, Ref<GameObject>(humanTpl));
        gm->enemies.assign(5, Ref<GameObject>(orcTpl));
        gm->prices.assign(25, 100);
        gm->orcprices.assign(5, 50);
        gm->missionGold.assign(25, 1000);
        gm->maxTroops.assign(25, 10);
        for (int i = 0; i < 25; ++i) gm->missions.emplace_back(object("Mission" + std::to_string(i), false));
        gm->terrains = {object("Meadow"), object("Snowfield", false)};
        for (const char* n : {"WinPanel", "LosePanel", "BattleOverHumanWon", "BattleOverOrcsWon", "youEarned", "missionPanel",
                              "enemySelectPanel", "possibleOrcsPanel", "possibleOrcsGoldPanel", "darkWizard", "darkOrc",
                              "pausePanel", "tutorPanel", "noteChanges", "addSomeTroopsTxt", "touchpad", "pauseBtn",
                              "panelGo", "loadingScreen"}) {
            // Finds the field through the component's own description instead of naming each
            // member. Each listed name must match a described reference field exactly, because the
            // result is dereferenced and cast without a check.
            Fields f;
            gm->describe(f);
            *static_cast<RefBase*>(f.find(n)->ptr) = RefBase(object(n, false));
        }
        gm->money = label("money");
        gm->fieldTroops = label("fieldTroops");
        gm->goldOrc = label("goldOrc");
        gm->possibleOrcs = label("possibleOrcs");
        gm->healPotTxt = label("healPotTxt");
        gm->killPottxt = label("killPottxt");
        gm->earnedTxt = label("earnedTxt");
        gm->earnmultyTxt = label("earnmultyTxt");
        gm->missionText = label("missionText");
        gm->rewardAdCoins = label("rewardAdCoins");
        gm->rewardAdtroops = label("rewardAdtroops");
        for (int i = 0; i < 3; ++i) gm->tutorials.emplace_back(object("Page" + std::to_string(i)));
        // Has to stay last: the GameManager's start runs in this frame and needs the labels,
        // arrays and panels assigned above.
        frames(1);  // start: first-frame setup
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    // Rounds to the nearest whole frame, so 0.2 s gives 12 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    /// Presses and releases the pointer at the screen point where the camera sees (x, 0, z).
    void tap(float x, float z) {
        Vec3 s = Camera::main(engine)->worldToScreenPoint({x, 0, z});
        tapScreen({s.x, s.y});
    }
    void tapScreen(Vec2 px) {
        // Press and release both happen before the single frame, so that frame receives a complete
        // tap.
        Input& in = InputSystem::install(engine).input();
        in.pressPointer(px);
        in.releasePointer();
        frames(1);
    }

    /// A unit copied from `tpl` at `pos`, as placement and mission armies create them.
    AI* spawn(GameObject* tpl, Vec3 pos) {
        // No frame runs here; a test that relies on the unit's start must step one itself.
        return engine.instantiate(*tpl, pos, Quat::identity())->getComponent<AI>();
    }
    int logCount(const std::string& line) const { return log->count(line); }
};

// Leaves build() to the derived fixture or the test, since preferences have to be set before it.
struct BattleFixture : testing::Test, BattleScene {};

}  // namespace cf::test
