// The game played with a controller, end to end: SDL's virtual joystick feeds
// the real SdlInput of a hidden window, and a game script (gamepad_*.cfs beside
// this file) plays the game's own scenes with it. Script commands added here:
//   pad BUTTON down|up      hold or release a button (a, b, x, y, start, back, lb, rb, up, down, left, right)
//   pad.tap BUTTON          press for one frame, release for one frame
//   pad.axis AXIS VALUE     leftx, lefty, rightx, righty, lt, rt at VALUE in -1..1 (triggers 0..1)
//   pad.unplug / pad.plug   pull the pad out, plug a new one in
//   expect.focus OBJECT     the controller's focus is shown on OBJECT's control ("none": no focus shown)
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "engine/script/Script.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFocus.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/SdlInput.h"
#include "tests/platform/sdl/VirtualPad.h"

using namespace cf;

namespace {

// Maps the button words of the scripts to SDL's buttons. The map is built on the first call and
// lives until the program ends, so the reference and iterators into it stay valid.
const std::map<std::string, SDL_GameControllerButton>& buttons() {
    static const std::map<std::string, SDL_GameControllerButton> b{
        {"a", SDL_CONTROLLER_BUTTON_A},         {"b", SDL_CONTROLLER_BUTTON_B},
        {"x", SDL_CONTROLLER_BUTTON_X},         {"y", SDL_CONTROLLER_BUTTON_Y},
        {"start", SDL_CONTROLLER_BUTTON_START}, {"back", SDL_CONTROLLER_BUTTON_BACK},
        {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},  {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
    return b;
}

// Same scheme for the axes. The two triggers share the table with the sticks, but pad.axis scales
// them differently.
const std::map<std::string, SDL_GameControllerAxis>& axes() {
    static const std::map<std::string, SDL_GameControllerAxis> a{
        {"leftx", SDL_CONTROLLER_AXIS_LEFTX},   {"lefty", SDL_CONTROLLER_AXIS_LEFTY},
        {"rightx", SDL_CONTROLLER_AXIS_RIGHTX}, {"righty", SDL_CONTROLLER_AXIS_RIGHTY},
        {"lt", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"rt", SDL_CONTROLLER_AXIS_TRIGGERRIGHT}};
    return a;
}

// Runs once for each script name given at the end. The parts are pointers because they can only be
// made in SetUp, in order; a skipped setup leaves them null, which TearDown copes with.
struct GamepadPlayTest : testing::TestWithParam<const char*> {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlInput> sdl;
    std::unique_ptr<test::VirtualPad> pad;

    void SetUp() override {
        // Must come before the window is created, because SDL reads the driver's name when its
        // video starts. The 1 overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // the hidden window never has focus
        Log::addSink(log);
        GlWindowOptions o;
        o.hidden = true;
        o.highDpi = false;
        window = GlWindow::create(o);
        // Leaves SetUp at once; the test body is then not run, but TearDown still is.
        if (!window) GTEST_SKIP() << "no SDL window on this machine";
        registerAllComponents();
        engine = std::make_unique<Engine>();
        installSystems(*engine);
        // Each test gets a new store, so settings changed by one script do not reach the other.
        engine->setPrefs(std::make_shared<MemoryPreferences>());
        // Plugged in before SdlInput exists, so the pad is already present when the input starts;
        // pad.plug covers one arriving later.
        pad = std::make_unique<test::VirtualPad>();
        ASSERT_TRUE(pad->ok()) << pad->error();
        sdl = std::make_unique<SdlInput>(*engine, *window);
    }
    void TearDown() override {
        // SdlInput was given references to the engine and the window, so it goes before both. The
        // log sink is removed last and still catches messages from the teardown.
        sdl.reset();
        pad.reset();
        engine.reset();
        window.reset();
        Log::removeSink(log);
    }

    // The two numbers after each name are the fewest and most arguments allowed, which is why the
    // handlers index args without checking. The handlers capture this fixture, so the runner must
    // not outlive it.
    void addPadCommands(ScriptRunner& runner) {
        runner.addCommand("pad", 2, 2, [this](ScriptRunner&, const ScriptLine& l) {
            auto b = buttons().find(l.args[0]);
            // Reported as an error, meaning the script is written wrongly; an expectation that
            // does not hold is reported as failed instead.
            if (b == buttons().end() || (l.args[1] != "down" && l.args[1] != "up"))
                return ScriptResult::error("pad BUTTON down|up");
            // Only sets the pad's state. The game sees it when a later command runs a frame, so
            // several buttons can be changed for the same frame.
            pad->setButton(b->second, l.args[1] == "down");
            return ScriptResult::ok();
        });
        runner.addCommand("pad.tap", 1, 1, [this](ScriptRunner& r, const ScriptLine& l) {
            auto b = buttons().find(l.args[0]);
            if (b == buttons().end()) return ScriptResult::error("no pad button " + l.args[0]);
            pad->setButton(b->second, true);
            // The frame between the two changes makes the press visible: without it the button
            // would be down and up again before the game looked. The second frame lets the release
            // arrive before the next command.
            r.runFrames(1);
            pad->setButton(b->second, false);
            r.runFrames(1);
            return ScriptResult::ok();
        });
        runner.addCommand("pad.axis", 2, 2, [this](ScriptRunner&, const ScriptLine& l) {
            auto a = axes().find(l.args[0]);
            if (a == axes().end()) return ScriptResult::error("no pad axis " + l.args[0]);
            const double v = std::stod(l.args[1]);
            const bool trigger = a->second == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a->second == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            // A trigger rests at the bottom of the raw range, a stick in the middle. Trigger 0
            // gives -32768 and 1 gives 32767; stick -1 gives -32767 and 0.5 gives 16383.5, rounded
            // to 16384. Values within the documented ranges always fit Sint16.
            const double raw = trigger ? -32768.0 + v * 65535.0 : v * 32767.0;
            pad->setAxis(a->second, Sint16(std::lround(raw)));
            return ScriptResult::ok();
        });
        runner.addCommand("pad.unplug", 0, 0, [this](ScriptRunner&, const ScriptLine&) {
            // The VirtualPad object stays until pad.plug replaces it; only its device is pulled
            // out.
            pad->unplug();
            return ScriptResult::ok();
        });
        runner.addCommand("pad.plug", 0, 0, [this](ScriptRunner&, const ScriptLine&) {
            // The new pad is made before the assignment destroys the old one. The other commands
            // reach the pad through the fixture, so they drive the new one from here on.
            pad = std::make_unique<test::VirtualPad>("Plugged Pad");
            return pad->ok() ? ScriptResult::ok() : ScriptResult::error(pad->error());
        });
        runner.addCommand("expect.focus", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
            const UiFocus* focus = UiFocus::find(r.engine());
            // A control that has the focus without a focus rectangle counts as "none", since the
            // script asks what the player can see.
            const Selectable* s = focus && focus->focusRect() ? focus->focused() : nullptr;
            const std::string found = s ? s->gameObject().name() : "none";
            return found == l.args[0] ? ScriptResult::ok() : ScriptResult::failed("the focus is on " + found);
        });
    }
};

TEST_P(GamepadPlayTest, ScriptPlaysThroughTheVirtualController) {
    Content assets(*engine, CLASHFIELD_SOURCE_DIR "/content");
    ASSERT_TRUE(assets.install());
    installHost(*engine, false);
    ScriptRunner runner(*engine, log);
    addScriptCommands(runner);
    addPadCommands(runner);
    // Built from the source directory, so the script is found whatever directory the test is
    // started in.
    std::ifstream file(std::string(CLASHFIELD_SOURCE_DIR "/tests/platform/sdl/") + GetParam());
    ASSERT_TRUE(file) << GetParam();
    std::stringstream text;
    text << file.rdbuf();
    const int status = runner.runText(text.str());
    EXPECT_EQ(status, 0) << GetParam() << " (the report is on standard error)";
    // The captured log is printed only for a failed script, to show what the game was doing.
    if (status != 0)
        for (const std::string& line : log->lines()) std::fprintf(stderr, "  log: %s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Scripts, GamepadPlayTest, testing::Values("gamepad_battle.cfs", "gamepad_menu.cfs"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             std::string n = p.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // ending is cut: "gamepad_menu.cfs" becomes "gamepad_menu". A name
                             // without a dot is kept whole.
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
