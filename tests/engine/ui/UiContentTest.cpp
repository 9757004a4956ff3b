// Screens laid out in content files: every widget field loads under its
// described name, content calls reach their targets, and template copies keep
// their internal references.
#include "../../support/Probe.h"
#include "UiFixture.h"
#include "engine/assets/Content.h"
#include "engine/ui/Joystick.h"

using namespace cf;
using cf::test::Probe;

namespace {

struct UiContentTest : cf::test::UiFixture {
    Content content{engine, CLASHFIELD_SOURCE_DIR "/tests/engine/ui/content"};
    UiContentTest() { Probe::registerType(); }
};

TEST_F(UiContentTest, ASceneLaysOutAndWiresItsWidgets) {
    ASSERT_TRUE(content.install());
    engine.scenes().loadScene("Hud");
    engine.endOfFrame();
    input.setScreenSize(1920, 1080);

    GameObject* hud = engine.find("Hud");
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->getComponent<Canvas>()->sortingOrder, 32767);
    EXPECT_FLOAT_EQ(hud->getComponent<Canvas>()->scaleFactor(), 1.5f);
    Text* title = engine.find("Title")->getComponent<Text>();
    EXPECT_EQ(title->text, "健康游戏提醒");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->verticalOverflow, VerticalWrapMode::Overflow);
    EXPECT_EQ(title->color, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(title->bold && title->outline && !title->raycastTarget);
    EXPECT_EQ(title->screenRect(), (Rect{360, 870, 1200, 120})) << "stretched along the panel's top";
    EXPECT_EQ(engine.find("Play")->getComponent<RectTransform>()->screenRect(), (Rect{791.25f, 184.5f, 337.5f, 112.5f}));

    // The banner's calls ran as the panel was shown with the scene; the button's on a click.
    Probe* manager = engine.find("Manager")->getComponent<Probe>();
    EXPECT_EQ(manager->count, 1);
    std::string why;
    ASSERT_TRUE(ui.clickObject(*engine.find("Play"), &why)) << why;
    EXPECT_EQ(manager->count, 2);
    EXPECT_FALSE(engine.findIncludingInactive("Panel")->activeSelf());
    engine.findIncludingInactive("Panel")->setActive(true);
    EXPECT_EQ(manager->count, 3) << "shown again";

    // Two copies of a joystick template each move their own knob.
    GameObject* pad = content.templateNamed("ui/Pad");
    ASSERT_TRUE(pad);
    GameObject* left = engine.cloneStaged(*pad, hud);
    engine.commit(*left);
    GameObject* right = engine.instantiate(*pad);
    right->transform().setParent(&hud->transform(), false);
    right->getComponent<RectTransform>()->anchoredPosition.x = 600;
    EXPECT_EQ(left->getComponent<Joystick>()->handle->gameObject().parent(), left);
    EXPECT_EQ(right->getComponent<Joystick>()->handle->gameObject().parent(), right);

    pressAt({225 + 75, 225});  // the left pad's centre is at (150, 150) units = (225, 225) pixels
    EXPECT_FLOAT_EQ(input.axis("Hor"), 0.5f);
    EXPECT_FLOAT_EQ(left->findChild("Knob")->getComponent<RectTransform>()->anchoredPosition.x, 50.f);
    EXPECT_EQ(right->findChild("Knob")->getComponent<RectTransform>()->anchoredPosition.x, 0.f);
    release();
}

}  // namespace
