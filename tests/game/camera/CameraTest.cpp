// The battlefield camera's limits and turning, and the object kept across loads.
#include "../support/BattleFixture.h"

#include "game/camera/CameraComponents.h"

using namespace cf;
using namespace cf::test;

namespace {

// Adds the two camera components to the battle that build(1) sets up. Tests steer through axis
// overrides, which stay in force over the following frames until they are set again.
struct CameraRig : BattleFixture {
    GameObject* cam = nullptr;
    GameObject* pivot = nullptr;
    void SetUp() override {
        build(1);
        pivot = object("Pivot");
        cam = Camera::main(engine)->gameObject().hasEngine() ? &Camera::main(engine)->gameObject() : nullptr;
        cam->addComponent<CameraMovement>();
        auto* rot = pivot->addComponent<RotateCamera>();
        rot->OriginTransform = pivot;
    }
    Input& input() { return InputSystem::install(engine).input(); }
};

// Forward points downwards, so pushing the vertical axis would change the height if nothing held
// it. Before the battle it stays at 17; during the battle it may run from 3.5 to 25.
TEST_F(CameraRig, HeightIsPinnedBeforeTheBattleAndBandedDuringIt) {
    input().setAxisOverride("Vertical", 1.f);
    frames(5);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 17.f);
    EXPECT_GT(cam->transform().position().z, -30.f - 1e-3f);
    // Starts outside the limits with no input, so a single frame must bring the camera back even
    // when the player is not moving it.
    cam->transform().setPosition({31, 17, -40});
    input().setAxisOverride("Vertical", 0.f);
    frames(1);
    EXPECT_EQ(cam->transform().position(), Vec3(30, 17, -30));

    gm->myGameState = GameManager::GameState::Playing;
    input().setAxisOverride("Vertical", 1.f);  // tilted down: forward dives
    frames(60);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 3.5f);
    input().setAxisOverride("Vertical", -1.f);
    // Twice the frames of the dive, because the climb is longer: 21.5 up from 3.5 to 25, against
    // 13.5 down from 17.
    frames(120);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 25.f);
}

// The axis is held from the start, so the first 30 frames show that the game state alone blocks
// turning. Then 60 frames of 1/60 s at 15 degrees per second give 15 degrees, and 60 more at time
// scale 0 add none.
TEST_F(CameraRig, TurningOnlyDuringTheBattleAndOnGameTime) {
    input().setAxisOverride("Hor", 1.f);
    frames(30);
    EXPECT_EQ(pivot->transform().rotation(), Quat::identity());
    gm->myGameState = GameManager::GameState::Playing;
    frames(60);  // one second at 15 degrees per second
    EXPECT_NEAR(pivot->transform().eulerAngles().y, 15.f, 0.1f);
    engine.time().setTimeScale(0.0);
    frames(60);
    EXPECT_NEAR(pivot->transform().eulerAngles().y, 15.f, 0.1f);
}

// No frame runs before the checks, so the second object has to be gone as soon as its component is
// added.
TEST_F(CameraRig, SecondDontDestroyRemovesItself) {
    GameObject* first = object("Keeper");
    first->addComponent<DontDestroy>();
    GameObject* second = object("Keeper");
    second->addComponent<DontDestroy>();
    EXPECT_TRUE(first->alive());
    EXPECT_FALSE(second->alive());
    EXPECT_TRUE(first->scene()->persistent);
}

TEST_F(CameraRig, AnotherEngineKeepsItsOwnDontDestroy) {
    GameObject* first = object("Keeper");
    first->addComponent<DontDestroy>();
    Engine other;
    GameObject* elsewhere = other.createObject("Keeper");
    elsewhere->addComponent<DontDestroy>();
    EXPECT_TRUE(elsewhere->alive());
    EXPECT_EQ(engine.single<DontDestroy>(), first->getComponent<DontDestroy>());
    EXPECT_EQ(other.single<DontDestroy>(), elsewhere->getComponent<DontDestroy>());
    // Once the kept one goes, its engine takes a new one; the other engine is untouched.
    engine.destroyImmediate(*first);
    // destroyImmediate has freed the place without waiting for a frame; otherwise this object
    // would count as a second one and remove itself.
    GameObject* next = object("Keeper");
    next->addComponent<DontDestroy>();
    EXPECT_TRUE(next->alive());
    EXPECT_EQ(other.single<DontDestroy>(), elsewhere->getComponent<DontDestroy>());
}

}  // namespace
