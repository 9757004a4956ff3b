// Input state: edges that last one frame, the primary pointer from mouse or
// first touch, and virtual axes combined from keys, joystick feeds and overrides.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"

using namespace cf;

namespace {

// Collects log lines for the lifetime of one test. The sink is held by shared pointer because the
// destructor has to hand Log the same sink that the constructor registered; otherwise it would go
// on collecting during later tests.
struct LogCapture {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    LogCapture() {
        // Forgets which once-only messages were already logged, so a warning raised by an earlier
        // test in the same process is written again and can be counted here.
        Log::resetOnce();
        Log::addSink(sink);
    }
    ~LogCapture() { Log::removeSink(sink); }
};

TEST(Input, KeyEdgesShowForOneFrameFromTheNextFrame) {
    Input in;
    in.keyDown("Space");  // names are case-insensitive
    EXPECT_FALSE(in.keyHeld("space")) << "fed input waits for the next frame";
    in.beginFrame();
    EXPECT_TRUE(in.keyPressedThisFrame("space"));
    EXPECT_TRUE(in.keyHeld("space"));
    in.keyDown("space");  // auto-repeat from a backend is not a new press
    in.beginFrame();
    EXPECT_FALSE(in.keyPressedThisFrame("space"));
    EXPECT_TRUE(in.keyHeld("space"));
    in.keyUp("space");
    in.beginFrame();
    EXPECT_TRUE(in.keyReleasedThisFrame("space"));
    EXPECT_FALSE(in.keyHeld("space"));
    in.beginFrame();
    EXPECT_FALSE(in.keyReleasedThisFrame("space"));

    // Down and up between two frames: both edges in one frame, not held.
    in.keyDown("f11");
    // No beginFrame() separates the two calls, so the release must not erase the press that is
    // still waiting. A quick tap would otherwise be lost at low frame rates.
    in.keyUp("f11");
    in.beginFrame();
    EXPECT_TRUE(in.keyPressedThisFrame("f11"));
    EXPECT_TRUE(in.keyReleasedThisFrame("f11"));
    EXPECT_FALSE(in.keyHeld("f11"));
}

TEST(Input, UnknownKeyNamesAreLoggedOnceAndReadFalse) {
    LogCapture log;
    Input in;
    in.keyDown("lefft");
    in.beginFrame();
    // The second use of the same misspelt name, after keyDown() above. The count of 1 below
    // therefore covers feeding and reading together.
    EXPECT_FALSE(in.keyHeld("lefft"));
    EXPECT_EQ(log.sink->count("Input: unknown key name \"lefft\""), 1);
    EXPECT_TRUE(Input::isKeyName("Escape"));
    EXPECT_FALSE(Input::isKeyName("esc"));
}

TEST(Input, PointerTapBetweenFramesGivesBothEdgesOnce) {
    Input in;
    in.pressPointer({100, 50});
    in.releasePointer();
    in.beginFrame();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_FALSE(in.pointerHeld());
    // The position outlives the release, so code reacting to the released edge can still ask where
    // the tap was.
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 50));
    in.beginFrame();
    EXPECT_FALSE(in.pointerPressedThisFrame());
    EXPECT_FALSE(in.pointerReleasedThisFrame());
}

TEST(Input, FirstTouchIsThePrimaryPointer) {
    Input in;
    in.touchBegan(7, {10, 10});
    in.touchBegan(8, {500, 500});  // a second finger does not move the pointer
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 10));

    in.touchMoved(8, {600, 600});
    in.touchMoved(7, {20, 30});
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.pointerPosition(), Vec2(20, 30));
    EXPECT_TRUE(in.pointerHeld());

    in.touchEnded(8);  // the second finger lifting leaves the pointer down
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    // An ended touch stays in the list for the frame that reports its end, so finger 8 is still at
    // index 1 here and is dropped by the next beginFrame().
    EXPECT_EQ(in.touches()[1].phase, TouchPhase::Ended);
    in.touchEnded(7);
    in.beginFrame();
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    ASSERT_EQ(in.touchCount(), 1) << "the ended finger 8 is gone, 7 shows as ended";
    EXPECT_EQ(in.touches()[0].id, 7);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, KeyboardAxes) {
    struct Case {
        std::vector<const char*> keys;
        const char* axis;
        float expected;
    };
    const Case cases[] = {
        {{"right"}, "Horizontal", 1.f}, {{"left"}, "Horizontal", -1.f}, {{"left", "right"}, "Horizontal", 0.f},
        {{"up"}, "Vertical", 1.f},      {{"down"}, "Vertical", -1.f},   {{"e"}, "Hor", 1.f},
        {{"q"}, "Hor", -1.f},           {{"r"}, "Ver", 1.f},            {{"f"}, "Ver", -1.f},
        {{"e"}, "Horizontal", 0.f},     {{"right"}, "Hor", 0.f},
        // K and V take pictures: they turn nothing.
        {{"k"}, "Ver", 0.f},            {{"k"}, "Hor", 0.f},            {{"v"}, "Ver", 0.f},
        {{"v"}, "Hor", 0.f},
        // A runs the video money's call-back; W/A/S/D steer nothing, so that key never moves the camera.
        {{"a"}, "Horizontal", 0.f},     {{"d"}, "Horizontal", 0.f},     {{"w"}, "Vertical", 0.f},
        {{"s"}, "Vertical", 0.f},
    };
    // Each case gets a fresh Input, so keys held in one case cannot leak into the next. Exact
    // comparison works because the expected values are only -1, 0 and 1.
    for (const Case& c : cases) {
        Input in;
        for (auto* k : c.keys) in.keyDown(k);
        in.beginFrame();
        EXPECT_EQ(in.axis(c.axis), c.expected) << c.axis << " with " << c.keys.size() << " key(s), first " << c.keys[0];
    }
}

TEST(Input, OverridesWinAndFeedsTakeTheLargestMagnitude) {
    LogCapture log;
    Input in;
    in.keyDown("right");
    in.beginFrame();
    // Only the addresses of these two matter: they tell the feeds apart as sources, and their
    // values are never read.
    int stickA, stickB;
    // Feeds show in axis() at once, without a beginFrame(), unlike keys. The value also stays
    // until it is replaced or removed: -0.5 is still there after the key is released.
    in.feedAxis("Horizontal", &stickA, -0.5f);
    EXPECT_EQ(in.axis("Horizontal"), 1.f) << "the key is the larger source";
    in.keyUp("right");
    in.beginFrame();
    EXPECT_EQ(in.axis("Horizontal"), -0.5f);
    in.feedAxis("Horizontal", &stickB, 0.75f);
    EXPECT_EQ(in.axis("Horizontal"), 0.75f) << "two joysticks do not add up";
    // Replaces stickB's earlier 0.75 rather than adding a third source. The 9 is cut to 1, which
    // still outweighs stickA's magnitude of 0.5.
    in.feedAxis("Horizontal", &stickB, 9.f);
    EXPECT_EQ(in.axis("Horizontal"), 1.f) << "feeds are clamped";

    in.setAxisOverride("Horizontal", -0.25f);
    EXPECT_EQ(in.axis("Horizontal"), -0.25f);
    // A NaN override reads as 0 but still counts as an override; if it were ignored, stickB's feed
    // would show through as 1.
    in.setAxisOverride("Horizontal", NAN);
    EXPECT_EQ(in.axis("Horizontal"), 0.f);
    in.clearAxisOverride("Horizontal");
    // With the override cleared, stickB's 1 would win again. Removing that source leaves stickA's
    // -0.5, which shows that removal touches one source only.
    in.removeAxisFeeds(&stickB);
    EXPECT_EQ(in.axis("Horizontal"), -0.5f);

    EXPECT_EQ(in.axis("Horizonal"), 0.f);
    // Read twice on purpose, so that the count below proves the warning is not repeated on every
    // query.
    EXPECT_EQ(in.axis("Horizonal"), 0.f);
    EXPECT_EQ(log.sink->count("Input: no virtual axis named \"Horizonal\""), 1);
}

TEST(InputSystem, PollsTheBackendAndPublishesEachFrame) {
    Engine engine;
    InputSystem& sys = InputSystem::install(engine);
    EXPECT_EQ(&InputSystem::install(engine), &sys);
    int polls = 0;
    // The poller runs once per engine frame and presses the key only on its second call. The first
    // frame thus shows nothing, the second shows the press, and the third, fed nothing new, keeps
    // the key held without a fresh edge.
    sys.setPoller([&polls](Input& in) {
        if (++polls == 2) in.keyDown("escape");
    });
    engine.frame(1.0 / 60);
    EXPECT_FALSE(sys.input().keyHeld("escape"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(sys.input().keyPressedThisFrame("escape")) << "what the poller feeds shows in the same frame";
    engine.frame(1.0 / 60);
    EXPECT_FALSE(sys.input().keyPressedThisFrame("escape"));
    EXPECT_TRUE(sys.input().keyHeld("escape"));
}

}  // namespace
