// The fixed step: how frames of any length turn into steps of 1/60 s, the cap on
// a stalled frame, the speed, input seen by one step, and the pose drawn between steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// Moves one metre along x per step of game time and counts what it saw.
class Stepper : public Component {
    CF_COMPONENT(Stepper)
public:
    int updates = 0;
    int spacePresses = 0;
    void update() override {
        ++updates;
        if (engine().time().deltaTime() > 0.0) transform().translate({1.f, 0.f, 0.f}, Space::World);
        if (auto* in = InputSystem::find(engine()); in && in->input().keyPressedThisFrame("space")) ++spacePresses;
    }
};

struct StepLoop : testing::Test {
    Engine engine;
    Stepper* unit = nullptr;
    void SetUp() override {
        ComponentRegistry::global().add<Stepper>();
        InputSystem::install(engine);
        unit = engine.createObject("unit")->addComponent<Stepper>();
    }
    float drawnX() const { return unit->transform().interpolatedPose(engine.time().interpolation()).position.x; }
};

TEST_F(StepLoop, AnyFrameTimeGivesTheSameStepsOverASecond) {
    for (double frameTime : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        Engine e;
        auto* s = e.createObject("u")->addComponent<Stepper>();
        const int frames = static_cast<int>(std::lround(1.0 / frameTime));
        for (int i = 0; i < frames; ++i) e.frame(frameTime);
        EXPECT_EQ(e.time().frameCount(), 60) << "frame time " << frameTime;
        EXPECT_EQ(s->updates, 60) << "frame time " << frameTime;
        EXPECT_NEAR(e.time().time(), 1.0, 1e-9) << "frame time " << frameTime;
        EXPECT_EQ(e.droppedSteps(), 0);
    }
}

TEST_F(StepLoop, AStalledFrameRunsAtMostTheCapAndDropsTheRest) {
    engine.frame(1.0);
    EXPECT_EQ(engine.stepsLastFrame(), Engine::kDefaultMaxStepsPerFrame);
    EXPECT_EQ(engine.droppedSteps(), 60 - Engine::kDefaultMaxStepsPerFrame);
    engine.frame(1.0 / 60.0);  // nothing of the stall is owed any more
    EXPECT_EQ(engine.stepsLastFrame(), 1);
}

TEST_F(StepLoop, SpeedChangesStepsPerFrameNotTheirLength) {
    struct Case {
        double speed, timeScale;
        int steps;
    };
    for (Case c : {Case{0.5, 1.0, 1}, Case{1.0, 1.0, 2}, Case{2.0, 1.0, 4}, Case{4.0, 1.0, 8}, Case{4.0, 0.0, 2}}) {
        Engine e;
        e.setSpeed(c.speed);
        e.time().setTimeScale(c.timeScale);
        e.frame(1.0 / 30.0);
        EXPECT_EQ(e.stepsLastFrame(), c.steps) << "speed " << c.speed << " time scale " << c.timeScale;
        EXPECT_NEAR(e.time().deltaTime(), c.timeScale / 60.0, 1e-12);
    }
}

TEST_F(StepLoop, AKeyThatWentDownIsSeenByExactlyOneStep) {
    InputSystem::find(engine)->input().keyDown("space");
    engine.frame(1.0 / 144.0);  // one step
    engine.frame(1.0 / 20.0);   // three more, the key still held
    EXPECT_EQ(unit->updates, 4);
    EXPECT_EQ(unit->spacePresses, 1);

    InputSystem::find(engine)->input().keyUp("space");
    engine.frame(1.0 / 60.0);
    InputSystem::find(engine)->input().keyDown("space");
    const int before = unit->updates;
    engine.frame(1.0 / 240.0);  // the last step ran ahead of this frame: no step, the press waits
    EXPECT_EQ(unit->updates, before);
    EXPECT_EQ(unit->spacePresses, 1);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(unit->spacePresses, 2);
}

TEST_F(StepLoop, TheDrawnPoseLiesBetweenTheLastTwoStepPoses) {
    engine.frame(1.0 / 60.0);  // one step exactly: drawn where it is
    EXPECT_FLOAT_EQ(unit->transform().position().x, 1.f);
    EXPECT_FLOAT_EQ(drawnX(), 1.f);
    engine.frame(1.0 / 120.0);  // the next step runs ahead; the frame lies half way into it
    EXPECT_FLOAT_EQ(unit->transform().position().x, 2.f);
    EXPECT_NEAR(drawnX(), 1.5f, 1e-4f);
    engine.frame(1.0 / 240.0);  // no step: three quarters of the way
    EXPECT_NEAR(drawnX(), 1.75f, 1e-4f);

    // A child is drawn through its parent's blended pose; a new object where it is.
    GameObject* child = engine.createObject("child", &unit->gameObject());
    child->transform().setLocalPosition({0.f, 1.f, 0.f});
    engine.frame(1.0 / 120.0);  // a step: both captured before it, the parent moves 2 -> 3
    const Vec3 drawn = child->transform().interpolatedPose(engine.time().interpolation()).position;
    EXPECT_NEAR(engine.time().interpolation(), 0.25f, 1e-4f);
    EXPECT_NEAR(drawn.x, 2.25f, 1e-4f);
    EXPECT_FLOAT_EQ(drawn.y, 1.f);
    GameObject* fresh = engine.createObject("fresh");
    fresh->transform().setPosition({5.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(fresh->transform().interpolatedPose(0.25f).position.x, 5.f);
}

}  // namespace
