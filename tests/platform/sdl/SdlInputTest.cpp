// SDL events reach the engine's Input as a player's would: events pushed into
// SDL's queue for a hidden window on the offscreen driver, read at the start
// of the next frame; game controllers are SDL's virtual joysticks, plugged in
// and out while the game runs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/SdlInput.h"
#include "tests/platform/sdl/VirtualPad.h"

using namespace cf;

namespace {

// Feeds made-up SDL events through the real path into the engine and checks what game code would
// read from Input. The helpers fill in an event and queue it; nothing changes until frame() runs
// the engine for a sixtieth of a second, so a test pushes, runs a frame and then looks. Events
// pushed before the same frame() arrive together. The window has to exist before the SdlInput
// built on it and is destroyed after it. Where no OpenGL window can be made, the tests are skipped
// rather than failed.
struct SdlInputTest : testing::Test {
    std::unique_ptr<GlWindow> window;
    Engine engine;
    std::unique_ptr<SdlInput> sdl;
    // Borrowed from the engine's InputSystem, not owned; it stays null when SetUp skips.
    Input* in = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display needed, and no window manager in the way
        GlWindowOptions o;
        o.hidden = true;
        // Keeps one window unit equal to one pixel, which the exact positions expected below rely
        // on.
        o.highDpi = false;
        window = GlWindow::create(o);
        if (!window) GTEST_SKIP() << "no SDL window with OpenGL on this machine";
        sdl = std::make_unique<SdlInput>(engine, *window);
        in = &InputSystem::find(engine)->input();
        frame();  // drain what the window's creation queued
    }
    void TearDown() override {
        // SdlInput was built on a reference to the window, so it goes first. After a skip both
        // pointers are null and the resets do nothing.
        sdl.reset();
        window.reset();
    }
    void frame() { engine.frame(1.0 / 60.0); }

    // SDL copies the event into its queue, so passing a local is fine. It returns 1 when queued, 0
    // when a filter dropped the event and a negative number on error.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->windowId();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // x and y are fractions of the window from the top left, as SDL reports touches, not pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Just the scancode is filled in, not the keycode, so the mapping under test has to work from
    // the key's place on the keyboard.
    void key(bool down, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->windowId();
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        push(e);
    }
    void stick(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->windowId();
        e.window.event = what;
        push(e);
    }
};

TEST_F(SdlInputTest, MouseBecomesThePointerInPixelsFromTheBottomLeft) {
    EXPECT_EQ(in->screenWidth(), 1280);
    EXPECT_EQ(in->screenHeight(), 720);
    mouseButton(true, 100, 20);
    frame();
    EXPECT_TRUE(in->pointerPressedThisFrame());
    EXPECT_FALSE(in->pointerIsTouch());
    // SDL counts y from the top, so the value is turned over: 720 - 20 - 0.5 = 699.5.
    EXPECT_EQ(in->pointerPosition(), Vec2(100.5f, 699.5f));  // the pixel's centre, y up
    mouseButton(false, 200, 700);
    frame();
    EXPECT_TRUE(in->pointerReleasedThisFrame());
    EXPECT_EQ(in->pointerPosition(), Vec2(200.5f, 19.5f));

    // SDL's mouse copies of touches are dropped: the finger events carry them.
    mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_FALSE(in->pointerPressedThisFrame());
}

TEST_F(SdlInputTest, FingersAreTouchesAndTheFirstIsThePointer) {
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(in->touchCount(), 2);
    // Compared with each other and not with 9001 and 9002, so the engine is free to number touches
    // its own way.
    EXPECT_NE(in->touches()[0].id, in->touches()[1].id);
    // 0.25 of 1280 is 320, and 0.75 down from the top leaves 0.25 of 720, which is 180.
    EXPECT_EQ(in->touches()[0].position, Vec2(320.f, 180.f));
    EXPECT_TRUE(in->pointerHeld());
    EXPECT_TRUE(in->pointerIsTouch());
    EXPECT_EQ(in->pointerPosition(), Vec2(320.f, 180.f));
    finger(SDL_FINGERMOTION, 9002, 1.f, 0.f);
    finger(SDL_FINGERUP, 9001, 0.25f, 0.75f);
    frame();
    EXPECT_TRUE(in->pointerReleasedThisFrame());
    // The lifted finger is still listed in the frame it ends, so the second one keeps index 1. The
    // next frame drops the ended touch and the count falls to 1.
    EXPECT_EQ(in->touches()[1].position, Vec2(1280.f, 720.f));
    frame();
    EXPECT_EQ(in->touchCount(), 1);
}

TEST_F(SdlInputTest, KeysMapToCanonicalNames) {
    key(true, SDL_SCANCODE_W);
    key(true, SDL_SCANCODE_UP);
    key(true, SDL_SCANCODE_LSHIFT);
    key(true, SDL_SCANCODE_RSHIFT);
    key(true, SDL_SCANCODE_KP_ENTER);
    key(true, SDL_SCANCODE_F13);  // not a key the game knows: ignored
    frame();
    EXPECT_TRUE(in->keyPressedThisFrame("w"));
    // W and the up arrow are both down, yet the axis reads 1 and not 2.
    EXPECT_FLOAT_EQ(in->axis("Vertical"), 1.f);
    EXPECT_TRUE(in->keyHeld("shift"));
    EXPECT_TRUE(in->keyHeld("return"));
    key(true, SDL_SCANCODE_W, true);  // auto-repeat is no new press
    key(false, SDL_SCANCODE_LSHIFT);   // the right shift still holds "shift"
    frame();
    EXPECT_FALSE(in->keyPressedThisFrame("w"));
    EXPECT_TRUE(in->keyHeld("shift"));
    key(false, SDL_SCANCODE_RSHIFT);
    frame();
    EXPECT_TRUE(in->keyReleasedThisFrame("shift"));
}

TEST_F(SdlInputTest, ControllerSticksFeedTheCameraAxes) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        const char* name;
        float expected;
    };
    // The last row fixes the dead zone at 0.2: 19660 / 32767 is 0.6, and (0.6 - 0.2) / (1 - 0.2) =
    // 0.5. 3000 is about 0.09, well inside it. SDL reports a stick pushed down as positive, so
    // both vertical axes change sign.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1.f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1.f},  // stick up reads positive
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, "Hor", -1.f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, "Ver", -1.f},
        {SDL_CONTROLLER_AXIS_LEFTX, 3000, "Horizontal", 0.f},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTX, 19660, "Horizontal", 0.5f},  // 0.6 rescaled past the dead zone
    };
    // The rows share one controller state, so the order matters: left X was last at full
    // deflection when 3000 has to bring it back to 0.
    for (const Case& c : cases) {
        stick(c.axis, c.value);
        frame();
        EXPECT_NEAR(in->axis(c.name), c.expected, 1e-3) << c.name << " " << c.value;
    }
}

TEST_F(SdlInputTest, WindowResizeFocusLossAndClose) {
    GameObject* camObject = engine.createObject("Camera");
    camObject->setTag("MainCamera");
    Camera* cam = camObject->addComponent<Camera>();
    cam->setViewport(320, 200);  // as a freshly loaded scene might bring it
    frame();
    EXPECT_EQ(cam->pixelWidth, 1280);
    EXPECT_EQ(cam->pixelHeight, 720);

    // Resized through SDL itself rather than with a pushed event, so both Input and the camera
    // have to follow the window's real size.
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->sdlWindow()), 640, 360);
    frame();
    EXPECT_EQ(in->screenWidth(), 640);
    EXPECT_EQ(in->screenHeight(), 360);
    EXPECT_EQ(cam->pixelWidth, 640);
    EXPECT_EQ(cam->pixelHeight, 360);

    key(true, SDL_SCANCODE_A);
    mouseButton(true, 5, 5);
    frame();
    ASSERT_TRUE(in->keyHeld("a"));
    // No release was pushed for the key or the button, so losing focus alone has to let go of
    // both; otherwise they would stay held.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_FALSE(in->keyHeld("a"));
    EXPECT_FALSE(in->pointerHeld());

    EXPECT_FALSE(sdl->quitRequested());
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    frame();
    EXPECT_TRUE(sdl->quitRequested());
}

// The window's thread takes SDL's events; steps on another thread feed them to the Input.
// What the window's thread must do itself (closing) is done at once, and nothing a step
// needs is lost on the way, a dropped file's path included.
TEST_F(SdlInputTest, StepsOnAnotherThreadGetWhatTheWindowsThreadTook) {
    std::vector<std::string> dropped;
    in->fileDropped.subscribe([&](const std::string& path) { dropped.push_back(path); });
    auto stepElsewhere = [&] { std::thread([&] { frame(); }).join(); };

    key(true, SDL_SCANCODE_A);
    mouseButton(true, 100, 20);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = window->windowId();
    drop.drop.file = SDL_strdup("/tmp/some battle.cfr");
    push(drop);
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->sdlWindow()), 640, 360);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    sdl->pump();
    EXPECT_TRUE(sdl->quitRequested());  // before any step
    EXPECT_FALSE(in->keyHeld("a"));     // the Input is the steps' alone

    stepElsewhere();
    EXPECT_TRUE(in->keyHeld("a"));
    EXPECT_TRUE(in->pointerPressedThisFrame());
    EXPECT_EQ(in->pointerPosition(), Vec2(100.5f, 699.5f));
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/some battle.cfr"});
    EXPECT_EQ(in->screenWidth(), 640);
    EXPECT_EQ(in->screenHeight(), 360);

    // Taken once: a step with nothing pumped since sees nothing new.
    key(false, SDL_SCANCODE_A);
    stepElsewhere();
    EXPECT_TRUE(in->keyHeld("a"));
    sdl->pump();
    stepElsewhere();
    EXPECT_FALSE(in->keyHeld("a"));
    EXPECT_EQ(dropped.size(), 1u);
}

}  // namespace

TEST_F(SdlInputTest, LeavingFullscreenGivesTheWindowItsSizeBack) {
    auto* w = static_cast<SDL_Window*>(window->sdlWindow());
    // Differs from the 1280 by 720 the window starts with, so a return to the default size would
    // not pass.
    SDL_SetWindowSize(w, 900, 700);
    frame();
    sdl->setFullscreen(true);
    frame();
    ASSERT_TRUE(sdl->fullscreen());
    sdl->setFullscreen(false);
    frame();
    EXPECT_FALSE(sdl->fullscreen());
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 700);
    EXPECT_EQ(in->screenWidth(), window->drawableWidth()) << "the canvases lay out for the window's size again";
}

namespace {

struct VirtualControllerTest : SdlInputTest {
    void SetUp() override {
        // The hidden test window never has focus, and SDL drops a pad's input for unfocused windows.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SdlInputTest::SetUp();
        if (IsSkipped()) return;
        log = std::make_shared<CaptureSink>();
        Log::addSink(log);
    }
    void TearDown() override {
        if (log) Log::removeSink(log);
        SdlInputTest::TearDown();
    }
    std::shared_ptr<CaptureSink> log;
};

TEST_F(VirtualControllerTest, ButtonsAreKeysAndTriggersRaiseAndLower) {
    test::VirtualPad pad;  // plugged in while the game runs
    ASSERT_TRUE(pad.ok()) << pad.error();
    frame();
    EXPECT_TRUE(log->contains("Input: game controller Virtual Pad"));
    struct Case {
        SDL_GameControllerButton button;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {"pad_a"}},
        {SDL_CONTROLLER_BUTTON_B, {"pad_b", "escape"}},  // B is Esc
        {SDL_CONTROLLER_BUTTON_START, {"pad_start"}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"pad_lb"}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"pad_rb"}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"pad_up"}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"pad_left"}},
    };
    for (const Case& c : cases) {
        pad.setButton(c.button, true);
        frame();
        for (const char* k : c.keys) EXPECT_TRUE(in->keyPressedThisFrame(k)) << k;
        // The d-pad no longer doubles as the arrow keys, which slide the camera.
        EXPECT_FALSE(in->keyHeld("up") || in->keyHeld("left") || in->keyHeld("return")) << c.keys[0];
        pad.setButton(c.button, false);
        frame();
        for (const char* k : c.keys) EXPECT_TRUE(in->keyReleasedThisFrame(k)) << k;
    }

    struct Trigger {
        Sint16 left, right;
        float lift;
    };
    const Trigger triggers[] = {{-32768, 32767, 1.f}, {32767, -32768, -1.f}, {32767, 32767, 0.f}, {-32768, -32768, 0.f},
                                {-32768, 0, 0.5f}, {-32768, -31000, 0.f}};  // the last is resting slack
    for (const Trigger& t : triggers) {
        pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, t.left);
        pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, t.right);
        frame();
        EXPECT_NEAR(in->axis("Lift"), t.lift, 0.01) << t.left << " " << t.right;
    }
}

TEST_F(VirtualControllerTest, UnpluggingReleasesWhatWasHeldAndAnotherPadTakesOver) {
    auto first = std::make_unique<test::VirtualPad>("First Pad");
    test::VirtualPad second("Second Pad");
    ASSERT_TRUE(first->ok() && second.ok()) << first->error() << second.error();
    frame();
    first->setButton(SDL_CONTROLLER_BUTTON_A, true);
    first->setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    first->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame();
    ASSERT_TRUE(in->keyHeld("pad_a"));
    ASSERT_GT(in->axis("Lift"), 0.9f);
    second.setButton(SDL_CONTROLLER_BUTTON_X, true);  // only one pad plays at a time
    frame();
    EXPECT_FALSE(in->keyHeld("pad_x"));
    second.setButton(SDL_CONTROLLER_BUTTON_X, false);
    frame();

    first.reset();  // pulled out with A, a trigger and the stick held
    frame();
    EXPECT_FALSE(in->keyHeld("pad_a"));
    EXPECT_EQ(in->axis("Lift"), 0.f);
    EXPECT_EQ(in->axis("Horizontal"), 0.f);
    EXPECT_TRUE(log->contains("Input: game controller removed"));
    EXPECT_TRUE(log->contains("Input: game controller Second Pad"));
    second.setButton(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(in->keyPressedThisFrame("pad_start"));
}

}  // namespace
