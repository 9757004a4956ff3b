#pragma once
// A text label: UTF-8 text laid out in its rectangle.
#include <string>

#include "engine/ui/Graphic.h"

namespace cf {

/// Where text sits in its rectangle.
enum class TextAnchor : int {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
/// Wrap: lines break at the rectangle's width. Overflow: lines run past it.
enum class HorizontalWrapMode : int { Wrap, Overflow };
/// Truncate: lines below the rectangle are not drawn. Overflow: they are.
enum class VerticalWrapMode : int { Truncate, Overflow };

class Text : public Graphic {
    CF_COMPONENT(Text)
public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.f}; }

    std::string text;
    /// Height of a line in canvas units. [Limit: >= 1; the renderer draws smaller sizes at 1]
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bold = false;
    /// Shrinks the font (down to half its size) until the text fits its rectangle: wrapped
    /// text its height, a line that does not wrap its width.
    bool bestFit = false;
    /// Draws the glyphs a second time, offset by outlineDistance, in outlineColor behind them.
    bool outline = false;
    Color outlineColor{0.f, 0.f, 0.f, 0.5f};
    float outlineDistance = 1.f;

    void describe(Fields& f) override;
};

}  // namespace cf
