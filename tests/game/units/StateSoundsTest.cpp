// A unit's state sounds: the clip paired with a state plays each time the
// animator enters it, through the unit's own audio source, and nothing else
// does; an animator removed first leaves the component safe to destroy.
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Engine.h"
#include "game/units/StateSounds.h"

using namespace cf;

namespace {

struct StateSoundsTest : testing::Test {
    Engine engine;
    NullAudioBackend* audio = nullptr;
    GameObject* unit = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        registerAllComponents();
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        installSystems(engine, std::move(backend));
        engine.system<AudioSystem>()->clips().add({"orc_death", 0.8f, ""});
        unit = engine.createObject("Grunt");
        animator = unit->addComponent<Animator>();
        animator->stateNames = {"idle", "atk1", "death1"};
        animator->stateLoops = {true, false, false};
        unit->addComponent<AudioSource>();
        auto* sounds = unit->addComponent<StateSounds>();
        sounds->states = {"death1"};
        sounds->clips = {"orc_death"};
        engine.frame(1.0 / 60.0);
    }
    int deathCries() const {
        int n = 0;
        for (const auto& p : audio->plays()) n += p.clip == "orc_death" && p.oneShot;
        return n;
    }
};

TEST_F(StateSoundsTest, PlaysItsClipEachTimeTheStateIsEntered) {
    animator->play("atk1");
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(deathCries(), 0);
    animator->play("death1");
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(deathCries(), 1);
    animator->play("death1");  // already playing: not entered again
    animator->setTrigger("death1");
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(deathCries(), 2);
}

TEST_F(StateSoundsTest, AnAnimatorRemovedFirstLeavesItSafe) {
    engine.destroy(*animator);
    engine.frame(1.0 / 60.0);
    engine.destroyImmediate(*unit);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(deathCries(), 0);
}

}  // namespace
