// TransformAnimation easing an object's local pose per animator state.
#include "AnimFixture.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TransformAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

using test::kFrame;

// Checks that TransformAnimation turns and moves an object according to the state its Animator is
// in. makeRig builds both components on one object, the tests start states on the Animator, and
// frames then carry the eased pose into the local transform. A once state blends from the pose
// found at its entry to its target over its length, whereas a looping state takes its target at
// once. States without a listed pose write nothing, so whatever the transform holds stays.
struct TransformAnimationTest : test::AnimFixture {
    // The base SetUp has to be called by hand, as this override replaces it; it registers the
    // components and starts the log capture.
    void SetUp() override {
        AnimFixture::SetUp();
        AnimationSystem::install(engine);
    }
    // A camera rig: "swoop" turns it 90° about the vertical over 1 s and moves it
    // 10 m forward, then "hold" keeps that pose; "rest" has no pose.
    GameObject* makeRig(bool animatePosition = false) {
        GameObject* o = engine.createStaged("rig");
        // A start away from the origin, so that a position written by mistake would show.
        o->transform().setLocalPosition({1.f, 2.f, 3.f});
        auto* a = o->addComponent<Animator>();
        a->stateNames = {"rest", "swoop", "hold"};
        a->stateLengths = {1.f, 1.f, 1.f};
        a->stateLoops = {true, false, true};
        a->stateNext = {"", "hold", ""};
        auto* t = o->addComponent<TransformAnimation>();
        t->states = {"swoop", "hold"};
        // Flat lists with three numbers per entry of states: the first three belong to swoop, the
        // next three to hold. Both name the same pose, so the handover between them must not be
        // visible.
        t->rotations = {0.f, 90.f, 0.f, 0.f, 90.f, 0.f};
        t->positions = {0.f, 0.f, 10.f, 0.f, 0.f, 10.f};
        t->animatePosition = animatePosition;
        engine.commit(*o);
        return o;
    }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine.frame(kFrame);
    }
    // The angle in degrees between the local rotation and no rotation at all; it has no sign and
    // ignores the axis.
    static float turned(const GameObject* o) { return angleBetween(Quat::identity(), o->transform().localRotation()); }
};

TEST_F(TransformAnimationTest, EasesFromThePoseAtEntryThenHoldsTheTarget) {
    GameObject* rig = makeRig();
    Animator* a = rig->getComponent<Animator>();
    a->setTrigger("swoop");
    seconds(0.25);
    // smoothstep(0.25) is 3 * 0.0625 - 2 * 0.015625 = 0.15625, so the rig has turned about 14°,
    // where a straight line would give 22.5°.
    EXPECT_NEAR(turned(rig), 90.f * 0.15625f, 0.5f);  // smoothstep(0.25), not a straight line
    seconds(0.25);
    EXPECT_NEAR(turned(rig), 45.f, 0.5f);
    // Retriggered halfway: eases on from 45°, so half of this run is 67.5°, not 45°.
    a->setTrigger("swoop");
    seconds(0.5);
    EXPECT_NEAR(turned(rig), 67.5f, 0.5f);
    // 1.1 s after the second trigger, so swoop's 1 s is over and hold has taken charge of the
    // pose.
    seconds(0.6);  // the swoop ends and hands over to hold
    EXPECT_EQ(a->currentState(), "hold");
    EXPECT_NEAR(turned(rig), 90.f, 1e-2f);
    seconds(2.0);
    EXPECT_NEAR(turned(rig), 90.f, 1e-2f);
    EXPECT_EQ(rig->transform().localPosition(), Vec3(1.f, 2.f, 3.f));  // position not driven
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(TransformAnimationTest, AnimatePositionLerpsThePositionAlongTheRotation) {
    GameObject* rig = makeRig(true);
    rig->getComponent<Animator>()->play("swoop");
    seconds(0.5);
    const Vec3 p = rig->transform().localPosition();
    // Halfway through, smoothstep gives 0.5 as well, so the expected point is the plain midpoint
    // (0.5, 1, 6.5).
    EXPECT_NEAR(distance(p, lerp(Vec3(1.f, 2.f, 3.f), Vec3(0.f, 0.f, 10.f), 0.5f)), 0.f, 1e-2f);
    seconds(1.0);
    EXPECT_NEAR(distance(rig->transform().localPosition(), Vec3(0.f, 0.f, 10.f)), 0.f, 1e-4f);
}

TEST_F(TransformAnimationTest, ALoopingStateTakesItsPoseAtOnceAndKeepsItAcrossWraps) {
    GameObject* rig = makeRig(true);
    rig->getComponent<Animator>()->play("hold");
    // The first step is a single frame, so there is no room for easing. The steps add up to about
    // 1.52 s, which takes the loop of 1 s past a wrap.
    for (double s : {kFrame, 0.5, 1.0}) {
        seconds(s);
        EXPECT_NEAR(turned(rig), 90.f, 1e-2f) << s;
        EXPECT_NEAR(distance(rig->transform().localPosition(), Vec3(0.f, 0.f, 10.f)), 0.f, 1e-4f) << s;
    }
}

TEST_F(TransformAnimationTest, UnlistedStatesLeaveTheTransformAlone) {
    GameObject* rig = makeRig();
    Animator* a = rig->getComponent<Animator>();
    // Set from outside while no listed state plays; the component must not overwrite it.
    rig->transform().setLocalEulerAngles({0.f, 30.f, 0.f});
    seconds(0.5);
    EXPECT_NEAR(turned(rig), 30.f, 1e-2f);
    a->play("swoop");
    seconds(0.5);
    // The swoop set out from 30°, so the rig stands between that and 90° when rest cuts it off.
    const Quat halfway = rig->transform().localRotation();
    a->play("rest");
    seconds(1.0);
    // Compared exactly: in an unlisted state the rotation is not written at all, not even with a
    // nearly equal value.
    EXPECT_EQ(rig->transform().localRotation(), halfway);
}

TEST_F(TransformAnimationTest, StandsStillWhileTheTimeScaleIsZero) {
    GameObject* rig = makeRig(true);
    rig->getComponent<Animator>()->play("swoop");
    seconds(0.25);
    const Quat r = rig->transform().localRotation();
    const Vec3 p = rig->transform().localPosition();
    engine.time().setTimeScale(0.0);
    seconds(1.0);
    EXPECT_EQ(rig->transform().localRotation(), r);
    EXPECT_EQ(rig->transform().localPosition(), p);
}

TEST_F(TransformAnimationTest, MissingPosesAndAMissingAnimatorLogOnceAndMoveNothing) {
    GameObject* rig = makeRig(true);
    auto* t = rig->getComponent<TransformAnimation>();
    // Four numbers cover swoop's three and leave hold with one of its three, which counts as no
    // rotation.
    t->rotations.resize(4);  // swoop keeps its pose, hold loses its rotation
    t->positions.resize(3);
    rig->getComponent<Animator>()->play("hold");
    GameObject* lone = engine.createStaged("lone");
    // This object fails earlier, for want of an Animator, so its own missing poses add no message.
    lone->addComponent<TransformAnimation>()->states = {"swoop"};
    engine.commit(*lone);
    seconds(1.0);
    EXPECT_EQ(turned(rig), 0.f);
    EXPECT_EQ(turned(lone), 0.f);
    EXPECT_EQ(log->count("TransformAnimation on 'rig': state 'hold' has no rotation; leaving the transform alone"), 1);
    EXPECT_EQ(log->count("TransformAnimation on 'lone': no Animator on the object; standing still"), 1);
    // One line per object after 60 frames. The position hold lost as well is not reported
    // separately.
    EXPECT_EQ(log->lines().size(), 2u);
}

}  // namespace
