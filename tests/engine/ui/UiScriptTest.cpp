// The script commands of the interface and input: click through the event
// system with its errors, tapscreen, key, axis, expect.text and expect.layout.
#include "UiFixture.h"
#include "engine/script/Script.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScriptCommands.h"

using namespace cf;

namespace {

// Lays out a canvas in code with one control for each situation a script can meet, such as
// covered, locked, inactive or off screen, and drives it with script text. A test runs a script,
// then compares the status, the stderr report and the effects: the click counters, the toggle and
// the input state. Engine and input live through the whole test, so a key pressed in one run is
// still down in the next.
struct UiScriptTest : cf::test::UiFixture {
    ScriptRunner runner{engine, log};
    std::string errors;
    int plays = 0, hidden = 0;
    Toggle* sound = nullptr;

    // The interface commands are added first, since a script with an unknown command is rejected.
    // Positions count from the canvas centre, which is pixel (640, 360) on the 1280 x 720 screen
    // at scale 1: Play at (-440, -260) is centred on (200, 100).
    UiScriptTest() {
        addUiScriptCommands(runner);
        GameObject* c = canvas("Canvas");
        button(c, "Play", {-440, -260}, {200, 100}, &plays);  // pixels 100..300 x 50..150
        // The text sits on a child, yet the scripts ask for it by the button's name: `expect.text
        // Play Play` has to find it below Play.
        GameObject* label = engine.createObject("Label", c->findChild("Play"));
        label->addComponent<Text>()->text = "Play";
        sound = widget(c, "Sound", {0, 0}, {100, 100})->addComponent<Toggle>();
        widget(c, "Gold", {0, 300}, {200, 50})->addComponent<Text>()->text = "10 $";
        button(c, "Hidden", {300, 0}, {100, 100}, &hidden);
        // Made after Hidden and so lying above it. It spans 790..1090 x 210..510 and thus holds
        // Hidden's centre at (940, 360).
        widget(c, "Curtain", {300, 0}, {300, 300});
        button(c, "Locked", {-300, 0}, {100, 100})->setInteractable(false);
        button(c, "Gone", {-300, 200}, {100, 100})->gameObject().setActive(false);
        button(c, "Away", {900, 0}, {100, 100});  // right of the screen
    }
    int run(const std::string& text) {
        testing::internal::CaptureStderr();
        int rc = runner.runText(text);
        errors = testing::internal::GetCapturedStderr();
        return rc;
    }
};

TEST_F(UiScriptTest, ClickAndTapReachControlsThroughTheEventSystem) {
    EXPECT_EQ(run("click Play\n"
                  "click Canvas/Sound\n"
                  "tapscreen 150 100\n"
                  "expect.text Gold \"10 $\"\n"
                  "expect.text Play Play\n"),
              0)
        << errors;
    // One press comes from `click Play`, the other from the tap at (150, 100), which falls inside
    // Play's rectangle.
    EXPECT_EQ(plays, 2);
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(run("expect.text Gold \"11 $\"\n"), 1);
    EXPECT_EQ(errors, "line 1: expect.text Gold \"11 $\" failed: found \"10 $\"\n");
}

TEST_F(UiScriptTest, ClickExplainsWhyItCannotReachAControl) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The points in the messages are the controls' centres in pixels: Hidden at 640 + 300 = 940
    // and Away at 640 + 900 = 1540, beyond the width of 1280.
    const Case cases[] = {
        {"click Nowhere", "no active object Nowhere"},
        {"click Gone", "no active object Gone"},
        {"click Hidden", "Canvas/Hidden is covered at (940, 360) by Canvas/Curtain"},
        {"click Locked", "Canvas/Locked has a Button that is not interactable"},
        {"click Gold", "Canvas/Gold has no button, toggle or other control"},
        {"click Away", "Canvas/Away is off screen at (1540, 360)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(std::string(c.line) + "\n"), 2) << c.line;
        EXPECT_EQ(errors, "line 1: " + std::string(c.line) + ": " + c.error + "\n");
    }
    // A refused click must not reach the handler either, whatever the report says.
    EXPECT_EQ(hidden, 0);
}

TEST_F(UiScriptTest, LayoutFindsControlsOffScreenAndOverlapping) {
    // The fixture's Away button lies right of the screen; a second button over Play's edge
    // overlaps it. The covered Hidden button and the disabled ones are no problem.
    button(engine.find("Canvas"), "Twin", {-260, -260}, {200, 100});
    // Twin spans x 280..480 and Play 100..300, so they share 20 pixels while both centres stay
    // free. One run reports both problems, joined by a semicolon.
    EXPECT_EQ(run("expect.layout\n"), 1);
    EXPECT_EQ(errors, "line 1: expect.layout failed: Canvas/Away lies off the screen; "
                      "Canvas/Play overlaps Canvas/Twin\n");
    // A control over another's centre takes its presses: that one is covered.
    button(engine.find("Canvas"), "Lid", {-440, -260}, {60, 60});
    EXPECT_EQ(run("expect.layout\n"), 1);
    // Only a part is searched for, because Away and Twin are still active and add their own
    // findings to the report.
    EXPECT_NE(errors.find("Canvas/Lid covers Canvas/Play"), std::string::npos) << errors;
    engine.find("Canvas")->findChild("Lid")->setActive(false);

    engine.find("Canvas")->findChild("Twin")->setActive(false);
    engine.find("Canvas")->findChild("Away")->setActive(false);
    EXPECT_EQ(run("expect.layout\n"), 0) << errors;
}

TEST_F(UiScriptTest, KeyAndAxisCommands) {
    // The script ends right after its frame, so the pressed state of that frame can still be read
    // from the input once the run has returned.
    EXPECT_EQ(run("key down right\nframes 1\n"), 0) << errors;
    EXPECT_TRUE(input.keyPressedThisFrame("right"));
    EXPECT_EQ(input.axis("Horizontal"), 1.f);
    EXPECT_EQ(run("key up right\naxis Ver -0.5\nframes 1\n"), 0) << errors;
    EXPECT_TRUE(input.keyReleasedThisFrame("right"));
    EXPECT_EQ(input.axis("Ver"), -0.5f);

    // The right edge is exclusive: on a screen 1280 wide the last column is 1279, so a tap at x =
    // 1280 is refused.
    const std::pair<const char*, const char*> bad[] = {
        {"key sideways d", "expected down or up, got \"sideways\""},
        {"key down lefft", "unknown key \"lefft\""},
        {"axis Ver much", "\"much\" is not a number"},
        {"axis Verticle 1", "no virtual axis Verticle (known: Horizontal, Vertical, Hor, Ver, Lift)"},
        {"tapscreen 1280 10", "(1280, 10) is off the 1280x720 screen"},
    };
    for (auto [line, error] : bad) {
        EXPECT_EQ(run(std::string(line) + "\n"), 2) << line;
        EXPECT_EQ(errors, "line 1: " + std::string(line) + ": " + error + "\n");
    }
}

}  // namespace
