// Rectangles of widgets in canvas units and screen pixels: anchors, pivots,
// edges, local scale and the canvas scaler on different screens.
#include <cmath>

#include "UiFixture.h"

using namespace cf;
using cf::test::UiFixture;
using UiLayoutTest = UiFixture;

namespace {

void expectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

// A tip panel as the shell builds it: an 800 x 600 panel in the middle, a
// message 600 x 300 raised by 50, and a 225 x 75 button on the panel's
// bottom edge with an inset of 63.
struct TipPanel {
    GameObject *root, *panel, *text, *button;
};

TipPanel buildTipPanel(UiFixture& t) {
    TipPanel p;
    p.root = t.canvas("Pirl_PausePanelManager", 32767);
    p.panel = t.widget(p.root, "TipPanel", {0, 0}, {800, 600});
    p.text = t.engine.createObject("Text", p.panel);
    auto* trt = p.text->addComponent<RectTransform>();
    p.text->addComponent<Text>()->text = "message";
    trt->anchoredPosition = {0, 50};
    trt->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    trt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    p.button = t.widget(p.panel, "Button", {0, 0}, {100, 100});
    auto* brt = p.button->getComponent<RectTransform>();
    brt->setInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 63, 75);
    brt->setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 225);
    return p;
}

TEST_F(UiLayoutTest, BuiltPanelKeepsItsLayoutOnEveryScreen) {
    TipPanel p = buildTipPanel(*this);
    struct Case {
        int w, h;
        float match;
        float scale;
        Rect panel, button;
    };
    const float tall = 1024.f / 720.f;
    const Case cases[] = {
        {1280, 720, 0, 1.f, {240, 60, 800, 600}, {527.5f, 123, 225, 75}},
        {1920, 1080, 0, 1.5f, {360, 90, 1200, 900}, {791.25f, 184.5f, 337.5f, 112.5f}},
        // 5:4 following the width: scale 1, the canvas grows to 1280 x 1024 units.
        {1280, 1024, 0, 1.f, {240, 212, 800, 600}, {527.5f, 275, 225, 75}},
        // 5:4 following the height: the canvas is 900 x 720 units.
        {1280, 1024, 1, tall, {50 * tall, 60 * tall, 800 * tall, 600 * tall},
         {337.5f * tall, 123 * tall, 225 * tall, 75 * tall}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match);
        input.setScreenSize(c.w, c.h);
        p.root->getComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        EXPECT_NEAR(p.root->getComponent<Canvas>()->scaleFactor(), c.scale, 1e-5) << what;
        expectRect(p.panel->getComponent<RectTransform>()->screenRect(), c.panel, what + " panel");
        expectRect(p.button->getComponent<RectTransform>()->screenRect(), c.button, what + " button");
        expectRect(p.button->getComponent<RectTransform>()->canvasRect(),
                   {c.panel.x / c.scale + 287.5f, c.panel.y / c.scale + 63, 225, 75}, what + " button in units");
    }
    input.setScreenSize(1280, 720);
    expectRect(p.text->getComponent<Text>()->screenRect(), {340, 260, 600, 300}, "text");
    EXPECT_EQ(p.root->getComponent<RectTransform>()->size(), Vec2(1280, 720));
}

TEST_F(UiLayoutTest, ScalerBlendsWidthAndHeightLogarithmically) {
    CanvasScaler* s = canvas("C")->getComponent<CanvasScaler>();
    s->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s->scaleFactorFor({2560, 720}), std::sqrt(2.f), 1e-5);
    EXPECT_NEAR(s->scaleFactorFor({2560, 1440}), 2.f, 1e-5);
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s->scaleFactor = 2.f;
    EXPECT_EQ(s->scaleFactorFor({2560, 720}), 2.f);
    s->scaleFactor = 0.f;  // bad content falls back to 1 with one log line
    EXPECT_EQ(s->scaleFactorFor({2560, 720}), 1.f);
    EXPECT_EQ(s->scaleFactorFor({2560, 720}), 1.f);
    EXPECT_EQ(log->count("CanvasScaler on C: scaleFactor must be above 0, using scale 1"), 1);
}

TEST_F(UiLayoutTest, StretchedAndScaledChildren) {
    GameObject* c = canvas("C");
    GameObject* panel = widget(c, "Panel", {0, 0}, {800, 600});
    // Stretched to the panel with 10 units of margin on every side.
    GameObject* fill = engine.createObject("Fill", panel);
    auto* frt = fill->addComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 1};
    frt->sizeDelta = {-20, -20};
    // A plain object without a RectTransform fills its parent.
    GameObject* group = engine.createObject("Group", fill);
    GameObject* corner = widget(group, "Corner", {0, 0}, {50, 50});
    auto* crt = corner->getComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {1, 1};
    crt->pivot = {1, 1};
    expectRect(frt->canvasRect(), {250, 70, 780, 580}, "fill");
    expectRect(crt->canvasRect(), {980, 600, 50, 50}, "corner at the top right of fill");

    // Halving the panel's scale shrinks it and its children about its pivot (the screen centre).
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    expectRect(panel->getComponent<RectTransform>()->canvasRect(), {440, 210, 400, 300}, "scaled panel");
    expectRect(crt->canvasRect(), {810, 480, 25, 25}, "scaled corner");
    EXPECT_EQ(crt->size(), Vec2(50, 50)) << "its own size is unscaled";

    // Off a canvas there is no rectangle.
    GameObject* loose = engine.createObject("Loose");
    EXPECT_EQ(loose->addComponent<RectTransform>()->screenRect(), Rect{});
}

TEST_F(UiLayoutTest, EdgeInsetsFromEveryEdge) {
    GameObject* c = canvas("C");
    GameObject* w = widget(c, "W", {0, 0}, {100, 100});
    auto* rt = w->getComponent<RectTransform>();
    struct Case {
        RectTransform::Edge edge;
        Rect want;
    };
    const Case cases[] = {
        {RectTransform::Edge::Left, {10, 310, 40, 100}},
        {RectTransform::Edge::Right, {1230, 310, 40, 100}},
        {RectTransform::Edge::Bottom, {590, 10, 100, 40}},
        {RectTransform::Edge::Top, {590, 670, 100, 40}},
    };
    for (const Case& k : cases) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {100, 100};
        rt->setInsetAndSizeFromParentEdge(k.edge, 10, 40);
        expectRect(rt->canvasRect(), k.want, "edge " + std::to_string(int(k.edge)));
    }
}

}  // namespace
