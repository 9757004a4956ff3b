// Glyphs rasterised on demand for every script the game shows, text laid out
// in rects (wrapping, alignment, truncation), and the UI painter drawing
// quads and text in one batch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/gl/TextLayout.h"
#include "platform/gl/UiPainter.h"
#include "tests/engine/gl/GlTestContext.h"

using namespace cf;

namespace {

// Adds up the atlas values inside the glyph's rectangle, stepping by the atlas width from row to
// row. It measures how much ink a glyph has, so a heavier face gives a larger sum.
long coverage(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
    long sum = 0;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x) sum += atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x];
    return sum;
}

struct TextTest : testing::Test {
    std::unique_ptr<GlyphAtlas> atlas;
    void SetUp() override {
        // `open` returns null when the font can't be loaded; the skip then keeps the test bodies,
        // which use `atlas` unchecked, from running.
        atlas = GlyphAtlas::open();
        if (!atlas) GTEST_SKIP() << "font " << GlyphAtlas::kDefaultFont << " is not installed";
    }
};

TEST_F(TextTest, GlyphsOfEachScriptRasteriseOnDemand) {
    EXPECT_EQ(atlas->glyphCount(), 0u);
    for (const char* word : {"Gold", "Золото", "任务："}) {
        for (char32_t c : decodeUtf8(word)) {
            // `g` is read again after the bold glyph has been added, so this relies on references
            // from `glyph()` staying valid while the atlas grows.
            const GlyphAtlas::Glyph& g = atlas->glyph(c, 24, false);
            EXPECT_TRUE(g.found) << word;
            EXPECT_GT(g.advance, 4.f) << word;
            ASSERT_GT(g.width * g.height, 0) << word;
            EXPECT_GT(coverage(*atlas, g), 255 * 4) << word;
            const GlyphAtlas::Glyph& bold = atlas->glyph(c, 24, true);
            EXPECT_GT(coverage(*atlas, bold), coverage(*atlas, g)) << word << " in bold is heavier";
            EXPECT_GE(bold.advance, g.advance);
        }
    }
    const std::size_t count = atlas->glyphCount();
    // "Gold" already asked for this letter at the same size and weight, so the count must stay as
    // it was.
    atlas->glyph(U'G', 24, false);
    EXPECT_EQ(atlas->glyphCount(), count) << "a glyph is rasterised once";
    EXPECT_GT(atlas->dirtyBottom(), atlas->dirtyTop()) << "new glyphs await upload";
}

TEST_F(TextTest, LayoutWrapsAlignsAndTruncates) {
    const ScreenRect rect{100.f, 50.f, 180.f, 200.f};
    // The right edge of the drawn glyphs, taken from their bitmap widths and not their advances.
    // Ink rarely ends exactly at the advance, so the checks below allow a few pixels.
    auto right = [](const TextLayout& l) {
        float r = -1e9f;
        for (const PlacedGlyph& p : l.glyphs) r = std::max(r, p.x + static_cast<float>(p.glyph->width));
        return r;
    };
    auto left = [](const TextLayout& l) {
        float r = 1e9f;
        for (const PlacedGlyph& p : l.glyphs) r = std::min(r, p.x);
        return r;
    };
    TextStyle style;
    style.fontSize = 20.f;
    const std::string latin = "The quick brown fox jumps over the lazy dog";
    const TextLayout wrapped = layoutText(*atlas, rect, latin, style);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_GE(left(wrapped), rect.x - 2.f);
    EXPECT_LE(right(wrapped), rect.x + rect.width + 1.f);

    // Chinese has no spaces and still breaks, and lines begin at the top of the rect.
    const TextLayout chinese = layoutText(*atlas, rect, "任务任务任务任务任务任务任务任务任务任务", style);
    EXPECT_GE(chinese.lines, 2);
    EXPECT_LE(right(chinese), rect.x + rect.width + 1.f);
    // Glyph positions are in screen space with y growing upwards and `p.y` at the glyph's lower
    // edge. The rect's top is therefore y + height = 250, and "at the bottom" below means close to
    // y = 50.
    for (const PlacedGlyph& p : chinese.glyphs) EXPECT_LE(p.y + static_cast<float>(p.glyph->height), rect.y + rect.height + 1.f);

    style.align = TextAlign::LowerRight;
    const TextLayout corner = layoutText(*atlas, rect, "Gold", style);
    EXPECT_NEAR(right(corner), rect.x + rect.width, 3.f);
    for (const PlacedGlyph& p : corner.glyphs) EXPECT_LT(p.y, rect.y + 30.f) << "at the bottom";

    style.align = TextAlign::MiddleCenter;
    const TextLayout centred = layoutText(*atlas, rect, "Gold", style);
    EXPECT_NEAR((left(centred) + right(centred)) * 0.5f, rect.x + rect.width * 0.5f, 3.f);

    // Two lines fit in a 50-pixel rect at 20 px; the rest is dropped unless overflow is allowed.
    const ScreenRect low{0.f, 0.f, 180.f, 50.f};
    style.align = TextAlign::UpperLeft;
    EXPECT_EQ(layoutText(*atlas, low, latin, style).lines, 2);
    style.truncate = false;
    // The same width of 180 as the first rect breaks the text at the same places, so without
    // truncation the line count must equal that of the tall rect.
    EXPECT_EQ(layoutText(*atlas, low, latin, style).lines, wrapped.lines);
    style.wrap = false;
    const TextLayout oneLine = layoutText(*atlas, low, latin, style);
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_GT(right(oneLine), low.width + 50.f) << "runs past the rect";
    // The lines are "a", "b", an empty one and "c": the empty line counts. Truncation is still
    // off, so the low rect drops none of them.
    EXPECT_EQ(layoutText(*atlas, low, "a\nb\n\nc", style).lines, 4) << "line feeds start lines";
}

TEST_F(TextTest, WrappedTextNeverBreaksInsideAWord) {
    TextStyle style;
    style.fontSize = 15.f;
    style.bold = true;
    const ScreenRect narrow{0.f, 0.f, 60.f, 40.f};
    for (const char* word : {"Crossbowman", "Арбалетчик"}) {
        const TextLayout l = layoutText(*atlas, narrow, word, style);
        EXPECT_EQ(l.lines, 1) << word << " is shrunk onto one line, not split";
        EXPECT_LE(l.width, narrow.width + 0.5f) << word;
        // Counts code points, not bytes: the ten Cyrillic letters take twenty bytes in UTF-8.
        // Neither word has a space, so each code point must have its own glyph.
        EXPECT_EQ(l.glyphs.size(), decodeUtf8(word).size()) << word << ": every letter drawn";
    }
    // Two words that fit one by one wrap at the space and keep their size.
    const TextLayout two = layoutText(*atlas, {0.f, 0.f, 60.f, 60.f}, "Foot Knight", style);
    EXPECT_EQ(two.lines, 2);
    EXPECT_GT(two.width, 30.f);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFitsItsBox) {
    TextStyle style;
    style.fontSize = 30.f;
    style.wrap = true;
    style.truncate = false;  // as the game's labels: overflowing lines would still be drawn
    style.fitHeight = true;
    const char* sentence = "Militia, Swordsmen and Archers march from the start";
    // Wrapped: the lines shrink until their height fits the box; text that fits keeps its size.
    const ScreenRect box{0.f, 0.f, 240.f, 70.f};
    const TextLayout fitted = layoutText(*atlas, box, sentence, style);
    EXPECT_LE(fitted.height, box.height + 0.5f);
    // The sentence has eight words and so seven spaces, which produce no glyphs.
    EXPECT_EQ(fitted.glyphs.size(), decodeUtf8(sentence).size() - 7) << "every letter drawn (spaces are not glyphs)";
    TextStyle plain = style;
    plain.fitHeight = false;
    EXPECT_GT(layoutText(*atlas, box, sentence, plain).height, box.height) << "the case needs shrinking";
    const ScreenRect roomy{0.f, 0.f, 240.f, 400.f};
    // With room to spare, fitting must change nothing, so both styles have to give the same
    // height.
    EXPECT_FLOAT_EQ(layoutText(*atlas, roomy, sentence, style).height, layoutText(*atlas, roomy, sentence, plain).height);
    // One unwrapped line shrinks to the box's width.
    style.wrap = false;
    const ScreenRect strip{0.f, 0.f, 120.f, 40.f};
    EXPECT_LE(layoutText(*atlas, strip, "Royal Trebuchet", style).width, strip.width + 0.5f);
    // Never below half the size: a box far too small keeps the text readable and lets it overflow.
    const TextLayout tiny = layoutText(*atlas, {0.f, 0.f, 10.f, 10.f}, "Royal Trebuchet", style);
    style.fitHeight = false;
    style.fontSize = 15.f;
    EXPECT_FLOAT_EQ(tiny.width, layoutText(*atlas, {0.f, 0.f, 10.f, 10.f}, "Royal Trebuchet", style).width);
}

TEST(UiPainterTest, QuadsSpritesAndTextDrawInOneBatch) {
    CF_REQUIRE_GL();
    registerRenderComponents();
    Engine engine;
    auto* camera = engine.createObject("cam")->addComponent<Camera>();
    auto renderer = GlRenderer::create();
    auto painter = UiPainter::create();
    ASSERT_TRUE(renderer && painter);
    if (!painter->glyphs()) GTEST_SKIP() << "no font";
    const int w = 240, h = 120;
    auto target = renderer->createTarget(w, h);
    // Has to come before `flush`, because the painter draws over what the target already holds;
    // the corner check further down expects to see this sky.
    renderer->render(*camera, *target);  // sky behind the UI

    painter->addQuad({10.f, 10.f, 40.f, 30.f}, {0.9f, 0.1f, 0.1f, 1.f});
    painter->addSprite({60.f, 10.f, 40.f, 40.f}, "circle", {0.1f, 0.1f, 0.9f, 1.f});
    painter->addSprite({110.f, 10.f, 40.f, 40.f}, "rounded", {0.1f, 0.7f, 0.1f, 1.f});
    TextStyle style;
    style.fontSize = 28.f;
    style.color = {1.f, 1.f, 1.f, 1.f};
    style.bold = true;
    style.outlineColor = {0.f, 0.f, 0.f, 1.f};
    style.outlineDistance = 2.f;
    style.align = TextAlign::MiddleCenter;
    painter->addText({0.f, 60.f, static_cast<float>(w), 60.f}, "Gold Золото 任务", style);
    // The text has only twelve glyphs, and with the quad and the sprites that comes nowhere near
    // 90. Passing the bar takes the extra outline copies of each glyph.
    EXPECT_GT(painter->queuedQuads(), 9u * 10u) << "outline copies and nine slices are quads too";
    painter->flush(*target);
    // Plain quads, sprites and glyphs all have to share one draw call, and flushing must leave the
    // queue empty for the next frame.
    EXPECT_EQ(painter->lastDrawCalls(), 1);
    EXPECT_EQ(painter->queuedQuads(), 0u);
    const RgbImage img = renderer->readPixels(*target);
    test::keepPicture("ui", img);

    // UI rects count y from the bottom while picture rows count from the top: with h = 120, a
    // `yUp` of 20 reads row 99.
    auto at = [&](int x, int yUp) {
        const auto o = img.offset(x, h - 1 - yUp);
        return std::array<int, 3>{img.pixels[o], img.pixels[o + 1], img.pixels[o + 2]};
    };
    EXPECT_GT(at(25, 20)[0], 200);   // inside the red quad
    EXPECT_GT(at(80, 30)[2], 200);   // centre of the circle
    // One pixel inside the sprite's lower left corner. The circle's own red is only 0.1, about 25
    // of 255, so a value above 150 must come from behind it.
    EXPECT_GT(at(61, 11)[0], 150);   // the circle's corner shows the sky
    EXPECT_GT(at(111, 30)[1], 150);  // edge of the rounded box, halfway up, is filled
    int white = 0, black = 0;
    // The upper half of the picture, which is exactly the text's rect; the shapes all end at y =
    // 50 or lower and can't add to the counts.
    for (int y = 60; y < 120; ++y)
        for (int x = 0; x < w; ++x) {
            auto p = at(x, y);
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
            black += p[0] < 30 && p[1] < 30 && p[2] < 30;
        }
    EXPECT_GT(white, 150) << "glyphs";
    EXPECT_GT(black, 150) << "their outline";
}

TEST(UiPainterTest, AMissingFontLeavesTextOutButQuadsDraw) {
    CF_REQUIRE_GL();
    auto log = std::make_shared<CaptureSink>();
    Log::addSink(log);
    auto painter = UiPainter::create("/nonexistent/font.ttf");
    // The sink listens only while the painter is created, so the message checked below must come
    // from loading the font, not from a later `addText`.
    Log::removeSink(log);
    ASSERT_TRUE(painter);
    EXPECT_EQ(painter->glyphs(), nullptr);
    EXPECT_TRUE(log->contains("Text: cannot load font face 0 of /nonexistent/font.ttf; text is not drawn"));
    painter->addText({0, 0, 100, 20}, "Gold", {});
    painter->addQuad({0, 0, 10, 10}, {});
    // The one quad is from `addQuad`: without a font, `addText` queues nothing and does not fail.
    EXPECT_EQ(painter->queuedQuads(), 1u);
    // Nothing is drawn in this test, so the queued quad is dropped instead of being left in the
    // painter.
    painter->clear();
}

}  // namespace
