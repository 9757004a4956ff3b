// The game's models hold together with its content: every mesh a scene or a
// template names exists, every troop model stands on its feet at about its
// unit's height, moves an arm where its attack swings one, its motions are ones
// the renderer knows, and the whole set is the same on every run.
#include <set>

#include "../support/ShippedContent.h"
#include "app/game/GameMeshes.h"
#include "engine/anim/Animator.h"
#include "engine/nav/scene/NavMeshAgent.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Motion.h"

using namespace cf;

namespace {

// The fixture owns the mesh library for the whole test, so the tests look meshes up by name
// instead of building them again.
struct ShippedModels : test::ShippedContent {
    std::shared_ptr<MeshLibrary> meshes = makeGameMeshes();
};

// Counts the entries of m.parts that carry this part's number: entries 0, 2, 2 asked for part 2
// give 2. Zero means the mesh has nothing tagged with that part.
int partVertices(const Mesh& m, MeshPart part) {
    int n = 0;
    for (auto p : m.parts) n += p == static_cast<std::uint8_t>(part);
    return n;
}

TEST_F(ShippedModels, EveryMeshContentNamesExists) {
    std::set<std::string> missing;
    int named = 0;
    auto check = [&](GameObject& root, const std::string& where) {
        std::vector<MeshRenderer*> renderers;
        root.getComponentsInChildren<MeshRenderer>(renderers, true);
        for (auto* r : renderers) {
            ++named;
            if (!meshes->find(r->mesh)) missing.insert(where + ": " + r->mesh);
        }
    };
    // A listed name that yields no object is skipped here without a failure.
    for (const std::string& t : templateNames(""))
        if (GameObject* o = content.templateNamed(t)) check(*o, t);
    for (const std::string& scene : engine.scenes().buildList()) {
        engine.scenes().loadScene(scene);
        // Objects leave at the end of a frame, so the frame is closed before the roots are read
        // and charged to this scene.
        engine.endOfFrame();
        for (GameObject* root : engine.roots()) check(*root, scene);
    }
    // Guards against an empty pass: if no renderer were found, the missing set would be empty too.
    EXPECT_GT(named, 100);
    EXPECT_EQ(missing, std::set<std::string>{});
}

TEST_F(ShippedModels, TroopModelsFitTheirUnitsAndMoveWhereTheyStrike) {
    // A new arm-swinging motion has to be added here, or models using it escape the arm check
    // below.
    const std::set<std::string> armMotions = {"strike", "thrust", "lunge", "shoot", "cast", "fling"};
    int troops = 0;
    for (const std::string& under : {"battle/humans", "battle/orcs"}) {
        for (const std::string& t : templateNames(under)) {
            SCOPED_TRACE(t);
            GameObject* unit = content.templateNamed(t);
            ASSERT_NE(unit, nullptr);
            auto* renderer = unit->getComponent<MeshRenderer>();
            auto* agent = unit->getComponent<NavMeshAgent>();
            auto* animator = unit->getComponent<Animator>();
            // The checks below dereference all three, so a unit lacking one ends the test here.
            ASSERT_TRUE(renderer && agent && animator);
            const Mesh* m = meshes->find(renderer->mesh);
            ASSERT_NE(m, nullptr);
            ++troops;
            EXPECT_NEAR(m->boundsMin().y, 0.f, 0.06f) << "stands on its feet";
            // With an agent height of 2, the model's top must lie between 1.4 and 3.6.
            EXPECT_GT(m->boundsMax().y, 0.7f * agent->height);
            EXPECT_LT(m->boundsMax().y, 1.8f * agent->height) << "lances and banners may reach higher";
            const Vec3 size = m->boundsMax() - m->boundsMin();
            // The wider horizontal extent counts: a radius of 0.5 allows anything under 4, which
            // is four agent diameters.
            EXPECT_LT(std::max(size.x, size.z), 8.f * agent->radius) << "fits its footprint";
            bool swingsAnArm = false;
            for (const std::string& motion : animator->stateMotions) {
                // One arm motion among the states is enough; later motions cannot clear the flag.
                swingsAnArm |= armMotions.count(motion) > 0;
                bool known = false;
                motionNamed(motion, &known);
                EXPECT_TRUE(known) << "no motion '" << motion << "'";
            }
            // Arm and weapon vertices are summed, so a model with either one passes.
            if (swingsAnArm)
                EXPECT_GT(partVertices(*m, MeshPart::RightArm) + partVertices(*m, MeshPart::Weapon), 0);
            const bool rides = std::find(animator->stateMotions.begin(), animator->stateMotions.end(), "ride") !=
                               animator->stateMotions.end();
            if (rides) {
                EXPECT_GT(partVertices(*m, MeshPart::LeftHindLeg), 0) << "a mount steps on four legs";
                EXPECT_GT(partVertices(*m, MeshPart::Mount), 0);
            }
        }
    }
    // An exact count over both folders: adding or removing a troop template means changing it.
    EXPECT_EQ(troops, 40);
}

TEST(GameModels, AreTheSameOnEveryBuild) {
    auto a = makeGameMeshes(), b = makeGameMeshes();
    // Equal name lists must come first, because the loop dereferences both lookups without a null
    // check.
    ASSERT_EQ(a->names(), b->names());
    for (const std::string& name : a->names()) {
        const Mesh &x = *a->find(name), &y = *b->find(name);
        // Exact comparison with no tolerance, so even a tiny drift in one coordinate fails.
        EXPECT_TRUE(x.positions == y.positions && x.colors == y.colors && x.parts == y.parts) << name;
        EXPECT_EQ(x.validate(), "") << name;
    }
}

}  // namespace
