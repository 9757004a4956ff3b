// The sandbox's mass battle on the shipped battle scene: a fill places the
// asked number a side on a field that holds them, humans only of the kinds
// the player has unlocked, orcs only of the kinds the sandbox offers, and
// every unit on the field's open ground (never inside a rock, never off it).
#include <cmath>
#include <set>
#include <string>

#include "../support/ShippedContent.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/physics/scene/Collider.h"
#include "game/battle/GameManager.h"
#include "game/battle/MassBattle.h"
#include "game/battle/PrefKeys.h"
#include "tests/support/SanitizerBuild.h"

using namespace cf;

namespace {

struct MassBattleFill : test::ShippedContent {
    MassBattle* mass = nullptr;

    // The Battle scene in the sandbox (or the campaign) with only `unlocked` human troops.
    // The Archer's key doubles as the mark of a player past the first run (with it locked
    // the game unlocks the first-run troops), so every case keeps it.
    void load(std::set<int> unlocked, bool sandbox = true) {
        ASSERT_EQ(unlocked.count(keys::kFirstRunTroopMarker), 1u);
        auto& prefs = engine.prefs();
        prefs.setInt(keys::kMissions, sandbox ? 0 : 1);
        for (int i = 0; i < keys::kTroopCount; ++i) prefs.setInt(keys::troopKey(i), unlocked.count(i) ? 1 : 0);
        engine.scenes().loadScene("Battle");
        engine.endOfFrame();
        engine.frame(1.0 / 60.0);
        GameObject* o = engine.find("MassBattle");
        ASSERT_NE(o, nullptr);
        mass = o->getComponent<MassBattle>();
        ASSERT_NE(mass, nullptr);
    }

    // Template names of the living units of `tag`.
    std::set<std::string> kinds(const char* tag) {
        std::set<std::string> out;
        for (GameObject* o : engine.findWithTag(tag)) out.insert(o->name().substr(0, o->name().find('(')));
        return out;
    }
};

TEST_F(MassBattleFill, EachSizeGetsTheSmallestFieldThatHoldsIt) {
    const std::vector<float> sides{64, 104, 160, 224, 240};
    for (int n : {1, 250, 1000, 2500, 5000, 10000}) {
        SCOPED_TRACE(n);
        const int f = MassBattle::fieldFor(n, sides);
        ASSERT_GE(f, 0);
        EXPECT_GE(MassBattle::slots(sides[f], true).size(), std::size_t(n));
        if (f > 0) {
            EXPECT_LT(MassBattle::slots(sides[f - 1], true).size(), std::size_t(n));
        }
    }
    EXPECT_EQ(MassBattle::fieldFor(100000, sides), 4) << "past the largest field, the largest";
    EXPECT_EQ(MassBattle::fieldFor(10, {}), -1);
    // Slots keep kSpacing apart and stay on their own half.
    for (bool humans : {true, false})
        for (const Vec3& p : MassBattle::slots(64, humans)) {
            EXPECT_GE(humans ? p.z : -p.z, MassBattle::kFrontGap);
            EXPECT_LE(std::fabs(p.x), 32.f);
            EXPECT_LE(std::fabs(p.z), 32.f);
        }
}

TEST_F(MassBattleFill, HumansComeOnlyFromTheUnlockedTroopsAndOrcsFromTheSandboxKinds) {
    load({5, 12, 19});  // Longbowman, Archer, Catapult
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(engine.find("MassBattlePanel") != nullptr) << "the control shows in the sandbox";
    mass->Fill(250);
    EXPECT_EQ(engine.findWithTag("Player").size(), 250u);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 250u);
    EXPECT_EQ(kinds("Player"), (std::set<std::string>{"Longbowman", "Archer", "Catapult"}));
    const std::set<std::string> orcs = kinds("Enemy");
    EXPECT_EQ(orcs.count("DarkWizard") + orcs.count("DarkOrc"), 0u) << "hidden before the dark missions";
    EXPECT_GE(orcs.size(), 5u);
    EXPECT_EQ(engine.single<GameManager>()->troopsonField, 250);
    EXPECT_EQ(engine.single<GameManager>()->orcsInField, 250);
}

TEST_F(MassBattleFill, UnitsStandOnlyOnTheFieldsOpenGroundOnTheirOwnHalf) {
    load({8, 12});  // Swordsman, Archer
    ASSERT_FALSE(HasFatalFailure());
    mass->Fill(1000);
    engine.frame(1.0 / 60.0);
    GameObject* field = engine.find("MassField104");
    ASSERT_NE(field, nullptr) << "the 104 m field is shown for 1000 a side";
    EXPECT_EQ(engine.find("Meadow"), nullptr) << "the meadow is hidden under it";
    ASSERT_EQ(engine.findWithTag("Player").size(), 1000u);
    ASSERT_EQ(engine.findWithTag("Enemy").size(), 1000u);
    std::vector<GameObject*> rocks;
    for (Transform* t : field->transform().children())
        if (t->gameObject().name().rfind("MassRock", 0) == 0) rocks.push_back(&t->gameObject());
    ASSERT_FALSE(rocks.empty());
    int onRock = 0, offField = 0, wrongHalf = 0;
    for (const char* tag : {"Player", "Enemy"})
        for (GameObject* u : engine.findWithTag(tag)) {
            const Vec3 p = u->transform().position();
            // On the ground: a unit's agent stands it a hand's breadth over the walkable surface.
            if (std::fabs(p.x) > 52.f || std::fabs(p.z) > 52.f || std::fabs(p.y) > 0.3f) ++offField;
            if ((std::string(tag) == "Player") != (p.z > 0.f)) ++wrongHalf;
            for (GameObject* r : rocks) {
                // The unit's foot in the rock's own axes, against the rock's box.
                const Vec3 local = r->transform().rotation().inverse() * (p - r->transform().position());
                const Vec3 size = r->getComponent<Collider>()->size;
                if (std::fabs(local.x) < size.x * 0.5f && std::fabs(local.z) < size.z * 0.5f) ++onRock;
            }
        }
    EXPECT_EQ(onRock, 0);
    EXPECT_EQ(offField, 0);
    EXPECT_EQ(wrongHalf, 0);
    EXPECT_EQ(kinds("Player"), (std::set<std::string>{"Swordsman", "Archer"}));

    // A second fill replaces the first, on the smaller field.
    mass->Fill(250);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.findWithTag("Player").size(), 250u);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), 250u);
    EXPECT_EQ(engine.find("MassField104"), nullptr);
    EXPECT_NE(engine.find("MassField64"), nullptr);
}

// Every unit of every size's fill walks on the field's mesh: placed while the shown field's
// mesh is still to be built, none may be turned away by the mesh of the ground it replaced.
TEST_F(MassBattleFill, EveryUnitOfEverySizeJoinsTheCrowd) {
    load({0, 8, 12});
    ASSERT_FALSE(HasFatalFailure());
    // Up through every size, then down again: a smaller field after a larger one too.
    for (int n : {250, 1000, 2500, 5000, MassBattle::kMaxPerSide, 2500, 250}) {
        if (kSanitizerBuild && n > 1000) continue;
        SCOPED_TRACE(n);
        Log::resetOnce();
        log->clear();
        mass->Fill(n);
        // The army it replaces leaves at the end of the first frame, making room in the crowd.
        engine.frame(1.0 / 60.0);
        engine.frame(1.0 / 60.0);
        int units = 0, onMesh = 0;
        for (const char* tag : {"Player", "Enemy"})
            for (GameObject* u : engine.findWithTag(tag)) {
                ++units;
                if (auto* a = u->getComponent<NavMeshAgent>(); a && a->onNavMesh()) ++onMesh;
            }
        EXPECT_EQ(units, 2 * n);
        EXPECT_EQ(onMesh, units);
        for (const std::string& line : log->lines()) EXPECT_EQ(line.find("agent not added"), std::string::npos) << line;
    }
}

TEST_F(MassBattleFill, NothingHappensInTheCampaign) {
    load({8, 12}, false);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t orcs = engine.findWithTag("Enemy").size();
    mass->Fill(250);
    EXPECT_EQ(engine.findWithTag("Player").size(), 0u);
    EXPECT_EQ(engine.findWithTag("Enemy").size(), orcs) << "the mission's army stays";
}

TEST_F(MassBattleFill, SizesOutOfRangeAreRefused) {
    load({8, 12});
    ASSERT_FALSE(HasFatalFailure());
    for (int n : {0, -5, MassBattle::kMaxPerSide + 1}) {
        mass->Fill(n);
        EXPECT_EQ(engine.findWithTag("Player").size(), 0u) << n;
    }
}

}  // namespace
