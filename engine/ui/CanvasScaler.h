#pragma once
// Chooses the scale factor of the canvas on the same object: a fixed number
// of pixels per canvas unit, or one that makes a layout designed for a
// reference resolution fill any screen.
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class CanvasScaler : public Component {
    CF_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: pixels per canvas unit. [Limit: > 0; others read 1, logged once]
    float scaleFactor = 1.f;
    /// ScaleWithScreenSize: the screen size in pixels the layout was designed for. [Limit: > 0]
    Vec2 referenceResolution{1280.f, 720.f};
    /// ScaleWithScreenSize: 0 follows the width, 1 the height, between blends them
    /// logarithmically. [Limit: 0..1, clamped]
    float matchWidthOrHeight = 0.f;
    /// ScaleWithScreenSize: how the screen's shape is met. MatchWidthOrHeight blends by
    /// matchWidthOrHeight; Expand matches the width on screens narrower than the reference and
    /// the height on wider ones, so the whole reference layout always fits and anchored widgets
    /// spread over the extra room; Shrink does the opposite (the layout fills, edges may be cut).
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    void describe(Fields& f) override;

    /// Makes the canvas scale with the screen from reference resolution `reference` (pixels).
    void setScaleWithScreenSize(Vec2 reference, float match = 0.f);
    /// Pixels per canvas unit on a screen of `screen` pixels.
    float scaleFactorFor(Vec2 screen) const;
};

}  // namespace cf
