// The event system: hit-testing across canvases and siblings, clicks, blocked
// and non-interactable controls, the pointer-over-UI test a world tap uses,
// and the behaviour of toggles, sliders and joysticks under the pointer.
#include <cmath>

#include "../../support/Probe.h"
#include "UiFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace cf;
using cf::test::Probe;
using cf::test::UiFixture;
using UiEventTest = UiFixture;

namespace {

// Places units as the battle does: a press that is not over the interface is a tap on the field.
class FieldTap : public Component {
    CF_COMPONENT(FieldTap)
public:
    int taps = 0;
    void update() override {
        // Both questions concern the same press. tap() presses and releases before the frame runs,
        // so the press must still count as new here or the field would miss a quick tap.
        if (InputSystem::find(engine())->input().pointerPressedThisFrame() && !UiSystem::find(engine())->isPointerOverUi())
            ++taps;
    }
};

// Middle of the 1280 x 720 screen. The test canvases scale from that same size, so one unit is one
// pixel, and y grows upwards: a widget placed at {150, 0} on a canvas has its centre at pixel
// (790, 360).
constexpr Vec2 kCentre{640, 360};

TEST_F(UiEventTest, HigherSortingOrderLaterSiblingsAndChildrenAreOnTop) {
    int high = 0, low = 0, later = 0, tied = 0;
    // Created first but sorted above the others.
    GameObject* top = canvas("Top", 5);
    button(top, "High", {0, 0}, {200, 200}, &high);
    GameObject* bottom = canvas("Bottom", 0);
    Button* lowButton = button(bottom, "Low", {0, 0}, {400, 400}, &low);
    // Low spans pixels 440..840 x 160..560 and Later 740..840 x 310..410, so Later lies wholly
    // inside Low and wins there as the later sibling.
    button(bottom, "Later", {150, 0}, {100, 100}, &later);
    // A label on the button takes the pointer and hands the press to the button.
    GameObject* label = engine.createObject("Label", &lowButton->gameObject());
    label->addComponent<Text>()->text = "Low";
    // Equal sorting order: the canvas created later is on top.
    button(canvas("Tied", 0), "TiedButton", {-150, 0}, {100, 100}, &tied);

    // The point is near Low's top-left corner, clear of High, Later and TiedButton. The label has
    // no control of its own, so the raycast names the label as the graphic and its parent's button
    // as the control.
    EXPECT_EQ(ui.raycast({460, 540}).graphic, label->getComponent<Text>());
    EXPECT_EQ(ui.raycast({460, 540}).control, lowButton);
    // The four points hit High, Later, Low and TiedButton in turn. Low also lies under each of
    // them, so a wrong stacking order would show up as an extra count in low.
    tap(kCentre);
    tap({640 + 150, 360});
    tap({460, 540});
    tap({640 - 150, 360});
    EXPECT_EQ((std::vector<int>{high, later, low, tied}), (std::vector<int>{1, 1, 1, 1}));

    tap({50, 50});
    EXPECT_EQ(ui.raycast({50, 50}).graphic, nullptr);
    // Switches off the Canvas component while its object stays active. High must then drop out of
    // both the hit test and the drawn list checked below.
    top->getComponent<Canvas>()->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 2) << "with the top canvas off, the press reaches the canvas below";

    std::vector<Graphic*> drawn;
    ui.collectGraphics(drawn);
    // The list runs from back to front. Stopping the test on a wrong size keeps front() and back()
    // from being called on an empty vector.
    ASSERT_EQ(drawn.size(), 4u);  // Low, Label, Later, TiedButton
    EXPECT_EQ(drawn.front()->gameObject().name(), "Low");
    EXPECT_EQ(drawn.back()->gameObject().name(), "TiedButton");
}

TEST_F(UiEventTest, TapOnAButtonOverTheFieldDoesNotReachTheField) {
    auto* field = engine.createObject("Field")->addComponent<FieldTap>();
    GameObject* c = canvas("Hud");
    int plays = 0;
    button(c, "Play", {-440, -260}, {200, 100}, &plays);  // bottom-left corner: pixels 100..300 x 50..150
    // A label that is not a raycast target does not block the field.
    GameObject* money = widget(c, "Money", {0, 300}, {300, 60});
    money->getComponent<Image>()->raycastTarget = false;

    tap({150, 100});
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(field->taps, 0);
    EXPECT_TRUE(ui.isPointerOverUi());
    tap({640, 660});
    EXPECT_EQ(field->taps, 1);
    EXPECT_FALSE(ui.isPointerOverUi());

    // A control that hides itself on the press still kept that press from the field.
    GameObject* troop = widget(c, "Troop", {0, 0}, {100, 100});
    troop->addComponent<PointerDownHandler>()->onPointerDown.subscribe([troop] { troop->setActive(false); });
    // The troop is already hidden when this frame ends, yet the press must count as over the
    // interface. The answer has to rest on what the press hit, because a new raycast after the
    // hide would find nothing here.
    tap(kCentre);
    EXPECT_FALSE(troop->activeSelf());
    EXPECT_EQ(field->taps, 1);
    tap(kCentre);
    EXPECT_EQ(field->taps, 2) << "once hidden it no longer covers the field";
}

TEST_F(UiEventTest, ClicksNeedAnInteractableControlUnderPressAndRelease) {
    GameObject* c = canvas("C");
    int under = 0, grey = 0;
    button(c, "Under", {0, 0}, {400, 400}, &under);
    Button* greyButton = button(c, "Grey", {0, 0}, {100, 100}, &grey);
    greyButton->setInteractable(false);

    tap(kCentre);
    EXPECT_EQ(under + grey, 0) << "a greyed-out button on top swallows the press";
    // Disables the Button component alone. The Image that widget() added stays enabled and is
    // still the topmost hit at the centre.
    greyButton->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(under + grey, 0) << "its image still covers the button below";
    greyButton->gameObject().setActive(false);
    tap(kCentre);
    EXPECT_EQ(under, 1) << "hidden, it no longer covers anything";

    // Each helper runs a frame, so press, move and release arrive separately. The first gesture
    // starts on Under and ends outside it at (50, 50), the second does the reverse, and neither
    // may click.
    pressAt(kCentre);
    dragTo({50, 50});
    release();
    pressAt({50, 50});
    dragTo(kCentre);
    release();
    EXPECT_EQ(under, 1) << "press and release must both land on the button";

    pressAt(kCentre);
    EXPECT_EQ(ui.pressedControl(), c->findChild("Under")->getComponent<Button>());
    // The press was taken while Under was interactable, so the release has to look at the state
    // again before it clicks.
    c->findChild("Under")->getComponent<Button>()->setInteractable(false);
    release();
    EXPECT_EQ(under, 1) << "made non-interactable while held";
}

TEST_F(UiEventTest, ButtonListenersAndContentCalls) {
    Probe::registerType();
    GameObject* c = canvas("C");
    Button* b = button(c, "B", {0, 0}, {100, 100});
    auto* probe = engine.createObject("Manager")->addComponent<Probe>();
    GameObject* panel = widget(c, "Panel", {300, 0}, {10, 10});
    // The three lists are matched by index: call 0 bumps the probe, call 1 passes "false" to the
    // panel's SetActive, and call 2 has a null target. args may be shorter than calls, as it is
    // here.
    b->persistentCalls.targets = {&probe->gameObject(), panel, nullptr};
    b->persistentCalls.calls = {"Probe.Bump", "GameObject.SetActive", "Probe.Bump"};
    b->persistentCalls.args = {"", "false"};
    std::vector<int> order;
    // Records the probe's count at the moment the listener runs. It is 1 if the content's Bump
    // came first and 0 if it did not; the -1 below marks the second listener's turn.
    b->onClick.subscribe([&] { order.push_back(probe->count); });
    b->onClick.subscribe([&] { order.push_back(-1); });

    tap(kCentre);
    EXPECT_EQ(probe->count, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(order, (std::vector<int>{1, -1})) << "content calls run before code listeners";
    EXPECT_EQ(log->count("Button on C/B: call 2 has no target object"), 1);

    b->onClick.clear();
    tap(kCentre);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(probe->count, 2) << "clearing the listeners keeps the content's calls";
    // UiFixture resets the logged-once state for each test, so this count does not depend on tests
    // that ran earlier.
    EXPECT_EQ(log->count("Button on C/B: call 2 has no target object"), 1) << "logged once";
}

TEST_F(UiEventTest, ToggleFlipsOnClickAndNotifiesBothWays) {
    Probe::registerType();
    GameObject* c = canvas("C");
    GameObject* t = widget(c, "Sound", {0, 0}, {100, 100});
    GameObject* check = widget(t, "Check", {0, 0}, {20, 20});
    auto* toggle = t->addComponent<Toggle>();
    // Check sits on the toggle's centre, so the first tap lands on its image and has to be handed
    // up to the Toggle. Once the toggle is off that image is disabled, and the second tap lands on
    // Sound's own image.
    toggle->graphic = check->getComponent<Image>();
    auto* probe = engine.createObject("Settings")->addComponent<Probe>();
    toggle->persistentCalls.targets = {&probe->gameObject()};
    // No args are given, so the 0 logged by the probe below is the toggle's new value passed along
    // with the call.
    toggle->persistentCalls.calls = {"Probe.Say"};
    std::vector<bool> seen;
    toggle->onValueChanged.subscribe([&](bool on) { seen.push_back(on); });

    tap(kCentre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->getComponent<Image>()->enabled());
    EXPECT_TRUE(log->contains("probe says 0"));
    tap(kCentre);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->getComponent<Image>()->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle->setIsOn(true);  // no change, no notification
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(check->getComponent<Image>()->enabled());
}

TEST_F(UiEventTest, SliderClampsRoundsAndNotifiesOnChange) {
    GameObject* c = canvas("C");
    auto* s = widget(c, "Volume", {0, 0}, {400, 40})->addComponent<Slider>();
    struct Case {
        float min, max;
        bool whole;
        float set, want;
    };
    // Halves round away from zero: 5.5 becomes 6 and -2.5 becomes -3. NaN falls to the minimum,
    // and a range given as 10..0 still brings 12 to 10.
    const Case cases[] = {
        {0, 10, false, 5.3f, 5.3f}, {0, 10, true, 5.5f, 6.f}, {0, 10, true, 5.4f, 5.f}, {0, 10, false, -3.f, 0.f},
        {0, 10, false, 12.f, 10.f}, {0, 10, true, NAN, 0.f},  {10, 0, false, 12.f, 10.f}, {-5, 5, true, -2.5f, -3.f},
    };
    for (const Case& k : cases) {
        s->setWholeNumbers(k.whole);
        s->setMinValue(k.min);
        s->setMaxValue(k.max);
        // Set after the range, since the value is clamped against it. One slider serves every
        // case, so the previous case's value may shift while the range changes; this call settles
        // the result.
        s->setValue(k.set);
        EXPECT_FLOAT_EQ(s->value(), k.want) << k.min << ".." << k.max << " whole " << k.whole << " set " << k.set;
    }

    // The last case left whole numbers on and a range of -5..5, so both are put back before
    // notifications are counted. The listener is added after the value is 8, which keeps this
    // setup out of seen.
    s->setWholeNumbers(false);
    s->setMinValue(0);
    s->setMaxValue(10);
    s->setValue(8);
    std::vector<float> seen;
    s->onValueChanged.subscribe([&](float v) { seen.push_back(v); });
    s->setValue(8);
    s->setMaxValue(5);  // the range shrinks under the value
    EXPECT_EQ(seen, (std::vector<float>{5.f}));
}

TEST_F(UiEventTest, DraggingASliderFollowsThePointer) {
    GameObject* c = canvas("C");
    GameObject* o = widget(c, "Volume", {0, 0}, {400, 40});  // pixels 440..840
    GameObject* fill = widget(o, "Fill", {0, 0}, {0, 0});
    auto* s = o->addComponent<Slider>();
    s->setMaxValue(4);
    s->setWholeNumbers(true);
    s->fillRect = fill->getComponent<RectTransform>();
    std::vector<float> seen;
    s->onValueChanged.subscribe([&](float v) { seen.push_back(v); });

    // (540 - 440) / 400 is 0.25, which on the range 0..4 gives 1. The next point gives 0.65 * 4 =
    // 2.6, rounded to 3, and the last is clamped to 4 with its height ignored.
    pressAt({540, 360});  // a quarter along
    dragTo({700, 360});   // 0.65 of 4 rounds to 3
    dragTo({2000, 900});  // past the end, off the slider
    release();
    dragTo({440, 360});  // moving without a press changes nothing
    EXPECT_EQ(seen, (std::vector<float>{1.f, 3.f, 4.f}));
    EXPECT_EQ(fill->getComponent<RectTransform>()->anchorMax.x, 1.f);

    s->setDirection(Slider::Direction::RightToLeft);
    // The same pixel is a quarter along from the left but three quarters from the right, so the
    // value is 0.75 * 4 = 3.
    tap({540, 360});
    EXPECT_EQ(s->value(), 3.f);
}

TEST_F(UiEventTest, JoystickDeflectsWithinTheUnitCircleAndRecentres) {
    GameObject* c = canvas("C");
    GameObject* pad = widget(c, "Pad", {0, 0}, {200, 200});  // half-size 100 pixels at 1280 x 720
    GameObject* knob = widget(pad, "Knob", {0, 0}, {40, 40});
    auto* stick = pad->addComponent<Joystick>();
    stick->handle = knob->getComponent<RectTransform>();

    pressAt({640 + 50, 360});
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.f);
    // The offset (300, -400) over the half-size 100 is (3, -4), of length 5. Dividing by that
    // length keeps the direction and gives (0.6, -0.8), which puts the knob at 0.6 * 100 = 60
    // units.
    dragTo({640 + 300, 360 - 400});  // far outside the pad: clamped to length 1
    EXPECT_NEAR(stick->horizontal(), 0.6f, 1e-6);
    EXPECT_NEAR(stick->vertical(), -0.8f, 1e-6);
    EXPECT_NEAR(input.axis("Vertical"), -0.8f, 1e-6);
    EXPECT_NEAR(knob->getComponent<RectTransform>()->anchoredPosition.x, 60.f, 1e-4);
    release();
    EXPECT_EQ(stick->direction(), Vec2(0, 0));
    EXPECT_EQ(input.axis("Horizontal"), 0.f);

    pressAt({640, 360 + 80});
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.8f);
    pad->setActive(false);  // hiding the pad lets go of the axes
    EXPECT_EQ(input.axis("Vertical"), 0.f);
    release();
}

TEST_F(UiEventTest, TwoFingersHoldTwoJoysticksAtOnce) {
    GameObject* c = canvas("C");
    auto* move = widget(c, "Move", {-400, 0}, {200, 200})->addComponent<Joystick>();  // centre (240, 360)
    auto* look = widget(c, "Look", {400, 0}, {200, 200})->addComponent<Joystick>();   // centre (1040, 360)
    // Look needs axes of its own, because Move already drives Horizontal and Vertical.
    look->horizontalAxis = "Hor";
    look->verticalAxis = "Ver";
    int taps = 0;
    button(c, "Tap", {0, 0}, {100, 100}, &taps);

    input.touchBegan(1, {240 + 50, 360});
    input.touchBegan(2, {1040, 360 + 50});
    frame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.axis("Ver"), 0.5f);
    // Finger 2 goes from 50 above Look's centre to 50 left of it in the same frame in which finger
    // 1 lifts. Ending one touch must not release the other's control.
    input.touchMoved(2, {1040 - 50, 360});
    input.touchEnded(1);
    frame();
    EXPECT_EQ(move->direction(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(input.axis("Hor"), -0.5f) << "the second finger keeps its joystick";
    // A third finger taps a button while the second still holds its joystick.
    input.touchBegan(3, kCentre);
    // Beginning and ending before the frame still makes a full click, as with tap().
    input.touchEnded(3);
    frame();
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(input.axis("Hor"), -0.5f);
    input.touchEnded(2);
    frame();
    EXPECT_EQ(look->direction(), Vec2(0, 0));
}

}  // namespace
