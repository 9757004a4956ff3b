// The canvases kept as a list paint the painter exactly as feeding it at once would.
#include "app/game/UiDrawList.h"

#include <gtest/gtest.h>

#include "platform/gl/UiPainter.h"
#include "tests/engine/gl/GlTestContext.h"

using namespace cf;

namespace {

TEST(UiDrawListTest, PaintsWhatWasAddedInOrderAndCanBeReused) {
    CF_REQUIRE_GL();
    auto painter = UiPainter::create();
    ASSERT_TRUE(painter);
    TextStyle style;
    style.fontSize = 20.f;
    style.outlineColor = {0.f, 0.f, 0.f, 1.f};  // eight more copies of each glyph
    auto feed = [&](auto& into) {
        into.addQuad({0.f, 0.f, 10.f, 10.f}, Color{1.f, 0.f, 0.f, 1.f});
        into.addSprite({5.f, 5.f, 40.f, 30.f}, "rounded", Color{0.f, 1.f, 0.f, 1.f});  // nine slices
        into.addText({0.f, 0.f, 200.f, 40.f}, "Mass battle 5,000", style);
    };
    feed(*painter);
    const std::size_t direct = painter->queuedQuads();
    painter->clear();
    ASSERT_GT(direct, 11u);

    UiDrawList list;
    feed(list);
    EXPECT_EQ(list.size(), 3u);
    list.paint(*painter);
    EXPECT_EQ(painter->queuedQuads(), direct);
    painter->clear();

    // Cleared and filled again, it holds only the new frame.
    list.clear();
    list.addQuad({0.f, 0.f, 1.f, 1.f}, Color{1.f, 1.f, 1.f, 1.f});
    list.paint(*painter);
    EXPECT_EQ(painter->queuedQuads(), 1u);
    painter->clear();
}

}  // namespace
