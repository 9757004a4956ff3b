#pragma once
// The layout rectangle of a widget, relative to its parent's rectangle.
//
// Anchors are fractions (0..1) of the parent's rectangle: anchorMin and
// anchorMax coincide for a fixed-size widget, or span a range so that the
// widget stretches with its parent. sizeDelta is the size added to the span
// of the anchors (the whole size when they coincide); anchoredPosition moves
// the pivot away from the anchors' reference point; pivot is the widget's own
// reference point as fractions of its size (0.5, 0.5 is the centre).
//
// Units are canvas units; the canvas scale factor turns them into pixels.
// The object's local scale (x, y) scales the rectangle and its children
// about the pivot; the transform's position and rotation play no part.
// An object under a canvas without a RectTransform fills its parent.
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace cf {

class Canvas;
class GameObject;

class RectTransform : public Component {
    CF_COMPONENT(RectTransform)
public:
    enum class Edge : int { Left, Right, Bottom, Top };
    enum class Axis : int { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};

    void describe(Fields& f) override;

    /// Anchors the widget to one edge of its parent, `inset` canvas units inside
    /// it, `size` units across on that axis; the other axis is left alone.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Makes the size along `axis` equal to `size` canvas units with the current anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    /// Both axes of setSizeWithCurrentAnchors: width and height in canvas units.
    void setSize(Vec2 size);

    /// Width and height in the widget's own units (before its scale); 0 off a canvas.
    Vec2 size() const;
    /// The rectangle in canvas units, origin at the canvas's bottom-left; empty off a canvas.
    Rect canvasRect() const;
    /// The rectangle in screen pixels, origin bottom-left; empty off a canvas.
    Rect screenRect() const;

    /// The rectangle this widget takes inside a parent rectangle `parent` (same units).
    Rect rectIn(const Rect& parent) const;
};

/// Where an object under a canvas lies. Canvas point = offset + scale * local point.
struct UiLayout {
    Canvas* canvas = nullptr;  ///< the root canvas
    float scaleFactor = 1.f;   ///< screen pixels per canvas unit
    Rect local;                ///< the object's rectangle in its own units
    Vec2 offset{0.f, 0.f};
    Vec2 scale{1.f, 1.f};

    Rect canvasRect() const;
    Rect screenRect() const;
};

/// Lays out `object` (with or without a RectTransform) on its root canvas;
/// false when no ancestor-or-self carries a canvas.
bool uiLayoutOf(const GameObject& object, UiLayout& out);

}  // namespace cf
