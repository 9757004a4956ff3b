#pragma once
// Lays UTF-8 text out in a pixel rectangle: lines broken at spaces (and
// between Chinese characters) to the rectangle's width, aligned in one of
// nine positions, lines that do not fit below it dropped. Positions come out
// in pixels with the origin at the bottom-left, y up, like the UI's rects.
#include <string_view>
#include <vector>

#include "engine/scene/Field.h"
#include "platform/gl/GlyphAtlas.h"

namespace cf {

/// A rectangle in pixels: (x, y) is its bottom-left corner, y up.
struct ScreenRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

/// Where text sits in its rectangle.
enum class TextAlign : int {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct TextStyle {
    /// Font size in pixels (the em height). [Limit: GlyphAtlas::kMinPixelSize..kMaxPixelSize, clamped]
    float fontSize = 14.f;
    Color color{0.196f, 0.196f, 0.196f, 1.f};
    TextAlign align = TextAlign::UpperLeft;
    /// Break lines at the rectangle's width; otherwise lines run past it.
    bool wrap = true;
    /// Leave out lines that do not fit in the rectangle's height; otherwise draw them below it.
    bool truncate = true;
    bool bold = false;
    /// Drawn behind the glyphs, offset by outlineDistance in eight directions; alpha 0 means no outline.
    Color outlineColor{0.f, 0.f, 0.f, 0.f};
    /// Pixels. [Limit: >= 0]
    float outlineDistance = 1.f;
    /// Shrinks the font, down to half its size, until the text fits: wrapped lines the
    /// rectangle's height, an unwrapped line its width.
    bool fitHeight = false;
    /// Multiplies the font's line height.
    float lineSpacing = 1.f;
};

struct PlacedGlyph {
    /// Bottom-left corner of the glyph's bitmap on screen, whole pixels.
    float x, y;
    const GlyphAtlas::Glyph* glyph;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Lines kept, and the size of the laid-out block in pixels (widest line, lines' height).
    int lines = 0;
    float width = 0.f, height = 0.f;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// Lays `text` out in `rect` with `style`, rasterising the glyphs it needs into `atlas`.
TextLayout layoutText(GlyphAtlas& atlas, const ScreenRect& rect, std::string_view text, const TextStyle& style);

}  // namespace cf
