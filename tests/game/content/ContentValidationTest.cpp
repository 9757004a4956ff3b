// The shipped content holds together: every scene of the build and every
// template loads without an error line, the battle's mission arrays have one
// entry per mission, and every troop button names a template with a price.
#include "../support/ShippedContent.h"
#include "engine/ui/Button.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"

using namespace cf;

namespace {

// Loads the shipped scenes and templates through the engine and judges them in two ways: by the
// lines the loaders log and by the battle manager's arrays. Loading a scene is followed by
// endOfFrame() before anything in it is examined. The second test then walks the battle's buttons
// and follows their wired calls back to the troop and price tables.
struct ShippedContentLoads : test::ShippedContent {
    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        // A line counts as a content error when it names a .json file followed by a colon; other
        // log lines are ignored.
        for (auto& l : log->lines())
            if (l.find(".json: ") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(ShippedContentLoads, EverySceneAndTemplateLoads) {
    for (const std::string& scene : engine.scenes().buildList()) {
        SCOPED_TRACE(scene);
        engine.scenes().loadScene(scene);
        engine.endOfFrame();
        EXPECT_EQ(engine.scenes().activeScene().name, scene);
    }
    int templates = 0;
    for (const std::string& name : templateNames()) {
        EXPECT_NE(content.templateNamed(name), nullptr) << name;
        ++templates;
    }
    EXPECT_GT(templates, 40);
    // Checked after both loops, so it covers scenes and templates together.
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST_F(ShippedContentLoads, BattleArraysCoverEveryMissionAndTroopButton) {
    engine.prefs().setInt(keys::kMissions, 1);
    engine.scenes().loadScene("Battle");
    engine.endOfFrame();
    ASSERT_EQ(engine.scenes().activeScene().buildIndex, 1);
    auto* gm = engine.findObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->missions.size(), size_t(keys::kMissionCount));
    EXPECT_EQ(gm->missionGold.size(), size_t(keys::kMissionCount));
    EXPECT_EQ(gm->maxTroops.size(), size_t(keys::kMissionCount));
    EXPECT_EQ(gm->terrains.size(), 2u);
    for (int i = 0; i < keys::kMissionCount; ++i) {
        ASSERT_TRUE(gm->missions[i]) << i;
        // A mission's army is its child objects, so one without children would start with nobody
        // to fight.
        EXPECT_FALSE(gm->missions[i]->children().empty()) << "mission " << i << " has no army";
    }
    int humanButtons = 0, orcButtons = 0;
    for (GameObject* o : engine.allObjects()) {
        auto* b = o->getComponent<Button>();
        if (!b) continue;
        const auto& calls = b->persistentCalls.calls;
        // Calls and arguments are parallel lists: entry k of one belongs to entry k of the other.
        // A button may carry several calls, and unrelated ones are skipped.
        for (size_t k = 0; k < calls.size(); ++k) {
            const bool human = calls[k] == "GameManager.OnTroopsSpawn";
            const bool orc = calls[k] == "GameManager.OnEnemyTroopsSpawn";
            if (!human && !orc) continue;
            // The argument is the index into the troop tables. A missing or non-numeric one throws
            // and fails the test.
            const int i = std::stoi(b->persistentCalls.args.at(k));
            const auto& tpl = human ? gm->troops : gm->enemies;
            const auto& price = human ? gm->prices : gm->orcprices;
            // Both bounds are asserted before the tables are indexed below, so a bad index stops
            // the test instead of reading past the end.
            ASSERT_LT(size_t(i), tpl.size()) << o->path();
            ASSERT_LT(size_t(i), price.size()) << o->path();
            EXPECT_TRUE(tpl[i]) << o->path();
            EXPECT_GT(price[i], 0) << o->path();
            (human ? humanButtons : orcButtons)++;
        }
    }
    // Counting guards against a pass with no matching button found, for example after a handler
    // was renamed.
    EXPECT_EQ(humanButtons, keys::kTroopCount);
    EXPECT_GT(orcButtons, 10);
}

}  // namespace
