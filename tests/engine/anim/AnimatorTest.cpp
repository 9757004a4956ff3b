// Animator states, triggers and their timing on the real engine's frame loop.
#include "AnimFixture.h"

#include <cstdint>
#include <functional>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

using test::kFrame;

// Checks how an Animator picks, advances and leaves its states when the engine runs in fixed 1/60
// s steps. Units are staged, given parallel state arrays, then committed, and the tests drive them
// with play or setTrigger and let frames pass. A state changes inside the call itself, while its
// time moves on only in frames run with an installed AnimationSystem. Complaints about bad names
// and tables are read back from the captured log, where each distinct message is expected once.
struct AnimatorTest : test::AnimFixture {
    // A unit's animator as content would give it: idle and walk loop, attacks play once.
    Animator* makeUnit(const std::string& name) {
        // The tables are filled while the object is still staged, because the default state is
        // already in effect when commit returns.
        GameObject* tpl = engine.createStaged(name);
        auto* a = tpl->addComponent<Animator>();
        a->stateNames = {"idle", "walk", "atk1", "CameraAnim"};
        a->stateLengths = {2.f, 1.f, 0.5f, 1.f};
        a->stateLoops = {true, true, false, false};
        a->defaultState = "idle";
        engine.commit(*tpl);
        return tpl->getComponent<Animator>();
    }
    // Rounds to the nearest whole frame, since a plain cast could lose one when the division lands
    // just under an integer. 0.25 s gives 15 frames and 0.55 s gives 33.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }
};

TEST_F(AnimatorTest, OneShotReturnsToDefaultAfterItsLength) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("orc");
    EXPECT_EQ(a->currentState(), "idle");
    a->play("atk1");
    // 15 frames are 0.25 s of atk1's 0.5 s, hence the normalized time of 0.5.
    seconds(0.25);
    EXPECT_EQ(a->currentState(), "atk1");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);
    // 27 frames in all, 0.45 s, so the state must still be playing just short of its end.
    seconds(0.2);
    EXPECT_EQ(a->currentState(), "atk1");
    seconds(0.1);  // 0.55 s in: past the 0.5 s length
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_NEAR(a->stateTime(), 0.05f, 1e-3f);  // the overshoot carries into idle
}

TEST_F(AnimatorTest, LoopsWrapAndPlayingTheCurrentStateDoesNotRestartIt) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("orc");
    a->play("walk");
    // 1.25 s into a loop of 1 s wraps once and leaves 0.25 s, which is also the normalized time
    // because the length is 1.
    seconds(1.25);
    EXPECT_EQ(a->currentState(), "walk");
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-3f);
    a->play("walk");
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-3f);
    a->speed = 2.f;
    // At double speed 0.25 s counts as 0.5 s, so the time goes from 0.25 to 0.75. It also shows
    // that speed may be changed while a state plays.
    seconds(0.25);
    EXPECT_NEAR(a->normalizedTime(), 0.75f, 1e-3f);
}

TEST_F(AnimatorTest, TriggersByNameAndByIdRestartTheirState) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("rig");
    // The id must depend on the text alone, so a string put together at run time has to hash to
    // the same value as the literal.
    const int id = Animator::stringToHash("CameraAnim");
    EXPECT_EQ(id, Animator::stringToHash(std::string("Camera") + "Anim"));
    EXPECT_NE(id, Animator::stringToHash("CameraAnimBack"));
    a->setTrigger(id);
    EXPECT_EQ(a->currentState(), "CameraAnim");
    seconds(0.5);
    a->setTrigger("CameraAnim");  // a trigger restarts even the state that plays
    EXPECT_EQ(a->currentState(), "CameraAnim");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
    // Registered as operations for named calls.
    ASSERT_TRUE(a->call("setTrigger", "walk"));
    EXPECT_EQ(a->currentState(), "walk");
}

TEST_F(AnimatorTest, UnknownNameLogsOncePerObjectNameAndChangesNothing) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("orc");
    Animator* b = makeUnit("orc");  // a clone with the same name shares the line
    Animator* c = makeUnit("human");
    a->play("walk");
    // Nine calls with an unknown name, through play and setTrigger alike, may leave only two
    // lines: one for the two objects named orc and one for human.
    for (int i = 0; i < 3; ++i) {
        a->play("dance");
        b->setTrigger("dance");
        c->play("dance");
    }
    // An id has no name to print, so the message shows the number itself.
    a->setTrigger(12345);
    EXPECT_EQ(a->currentState(), "walk");
    EXPECT_EQ(log->count("Animator on 'orc': no state named 'dance'"), 1);
    EXPECT_EQ(log->count("Animator on 'human': no state named 'dance'"), 1);
    EXPECT_EQ(log->count("Animator on 'orc': no state for trigger id 12345"), 1);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezes) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("orc");
    a->play("atk1");
    seconds(0.1);
    // Six frames at 1/60 s put atk1 at 0.1 of its 0.5 s, a normalized time of about 0.2.
    const float t = a->normalizedTime();
    engine.time().setTimeScale(0.0);
    // The 120 frames still run, but with scaled time at zero they must not bring the one-shot
    // nearer its end.
    seconds(2.0);
    EXPECT_EQ(a->currentState(), "atk1");
    EXPECT_FLOAT_EQ(a->normalizedTime(), t);
    engine.time().setTimeScale(1.0);
    // 0.1 s from before the freeze plus 0.5 s passes the length of 0.5 s, so the state ends now.
    seconds(0.5);
    EXPECT_EQ(a->currentState(), "idle");
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsAdvance) {
    AnimationSystem& sys = AnimationSystem::install(engine);
    Animator* a = makeUnit("orc");
    a->play("walk");
    // Deactivating the object takes its animator out of the system's list at once, without waiting
    // for a frame.
    a->gameObject().setActive(false);
    EXPECT_TRUE(sys.animators().empty());
    seconds(0.5);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.f);
    a->gameObject().setActive(true);
    // The pointer a must not be used from here on. The frames run afterwards show that the system
    // kept no reference to the destroyed component.
    engine.destroyImmediate(a->gameObject());
    EXPECT_TRUE(sys.animators().empty());
    seconds(0.1);  // nothing dangles
}

TEST_F(AnimatorTest, WithoutTheSystemItLogsOnceAndStandsStill) {
    // No system is installed here. Two animators stand still, yet a single line is expected for
    // both, so this message is not counted per object.
    Animator* a = makeUnit("orc");
    makeUnit("human");
    a->play("walk");
    seconds(0.5);
    // The switch to walk happens in play itself and needs no system; only the clock stays at 0.
    EXPECT_EQ(a->currentState(), "walk");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.f);
    EXPECT_EQ(log->lines().size(), 1u);
    // Installing later picks up the animators already enabled.
    AnimationSystem::install(engine);
    seconds(0.5);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, BadStateTablesFallBackAndSayWhy) {
    AnimationSystem::install(engine);
    GameObject* o = engine.createStaged("odd");
    auto* a = o->addComponent<Animator>();
    a->stateNames = {"stand", "swing"};
    // One length for two states and no loop flags at all, so everything about swing beyond its
    // name has to come from fallbacks.
    a->stateLengths = {1.f};
    a->defaultState = "missing";
    engine.commit(*o);
    EXPECT_EQ(a->currentState(), "stand");  // falls back to the first state
    a->play("swing");                       // no length: 1 s; no loop flag: plays once
    // 63 frames are 1.05 s, just past the assumed length of 1 s. A state taken as looping would
    // still be swing here.
    seconds(1.05);
    EXPECT_EQ(a->currentState(), "stand");
    EXPECT_EQ(log->lines().size(), 2u);  // the short arrays, the unknown default
}

TEST_F(AnimatorTest, OnceStatesGoOnToTheirNextStateOrTheDefault) {
    AnimationSystem::install(engine);
    GameObject* o = engine.createStaged("rig");
    auto* a = o->addComponent<Animator>();
    a->stateNames = {"idle", "swoop", "hold", "jab"};
    a->stateLengths = {1.f, 1.f, 1.f, 0.5f};
    a->stateLoops = {true, false, true, false};
    // Entries line up with stateNames by index. An empty one means the default state, as for a
    // looping state that never gets there, and nowhere is a deliberate miss.
    a->stateNext = {"", "hold", "", "nowhere"};
    engine.commit(*o);
    a->play("swoop");
    // swoop lasts 1 s, so the remaining 0.05 s must show up as time already spent in hold.
    seconds(1.05);
    EXPECT_EQ(a->currentState(), "hold");
    EXPECT_NEAR(a->stateTime(), 0.05f, 1e-3f);
    seconds(3.0);
    EXPECT_EQ(a->currentState(), "hold");
    // The fallback to idle has to work both times, while its message appears only the first time.
    for (int i = 0; i < 2; ++i) {
        a->play("jab");
        seconds(0.55);
        EXPECT_EQ(a->currentState(), "idle");
    }
    EXPECT_EQ(log->count("Animator on 'rig': state 'jab' goes on to 'nowhere', which is not one of its states; "
                         "using 'idle'"),
              1);
    EXPECT_EQ(log->lines().size(), 1u);
}

TEST_F(AnimatorTest, CurrentMotionIsTheStatesMotionOrItsName) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("archer");
    // Filled after commit, so the lookup has to read the array as it is now. The empty first entry
    // and the missing fourth one both fall back to the state's own name.
    a->stateMotions = {"", "march", "shoot"};  // none for CameraAnim
    const struct {
        const char* state;
        const char* motion;
    } cases[] = {{"idle", "idle"}, {"walk", "march"}, {"atk1", "shoot"}, {"CameraAnim", "CameraAnim"}};
    for (const auto& c : cases) {
        a->play(c.state);
        EXPECT_EQ(a->currentMotion(), c.motion) << c.state;
    }
    // An animator without any states still answers, with an empty motion name.
    GameObject* bare = engine.createStaged("bare");
    auto* none = bare->addComponent<Animator>();
    engine.commit(*bare);
    EXPECT_EQ(none->currentMotion(), "");
}

TEST_F(AnimatorTest, StateEntriesCountEveryEntryIncludingRestarts) {
    AnimationSystem::install(engine);
    Animator* a = makeUnit("orc");
    // The rows run in order and each starts from the state the previous one left, so moving a row
    // changes what the later ones mean. The once state ends after 0.5 s and enters idle with 0.05
    // s on its clock; 2.5 s more wraps idle's 2 s loop without counting as an entry.
    const struct {
        const char* what;
        std::function<void()> act;
        int entries;
    } cases[] = {
        {"play a new state", [&] { a->play("walk"); }, 1},
        {"play the state playing", [&] { a->play("walk"); }, 0},
        {"trigger the state playing", [&] { a->setTrigger("walk"); }, 1},
        {"unknown state", [&] { a->play("dance"); }, 0},
        {"trigger a once state", [&] { a->setTrigger(Animator::stringToHash("atk1")); }, 1},
        {"once state ends", [&] { seconds(0.55); }, 1},
        {"loop wraps", [&] { seconds(2.5); }, 0},
    };
    for (const auto& c : cases) {
        // Compares differences, so entries made earlier, by commit or by previous rows, do not
        // matter.
        const std::uint64_t before = a->stateEntries();
        c.act();
        EXPECT_EQ(a->stateEntries() - before, static_cast<std::uint64_t>(c.entries)) << c.what;
    }
}

}  // namespace
