/*
 * Computes where widgets lie. uiLayoutOf climbs to the root canvas, then works back down, letting
 * rectIn place each rectangle in its parent's units while offset and scale gather the local scales
 * on the way. The size and rectangle getters run that walk anew on each call, so they follow
 * changes to any ancestor at once. The setters only rewrite anchors, sizeDelta and
 * anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace cf {

namespace {

float& on(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float on(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A negative scale or size gives a negative extent; this moves the corner so the same area has
// positive ones: x 10, width -4 becomes x 6, width 4.
Rect normalized(Rect r) {
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    return r;
}

}  // namespace

void RectTransform::describe(Fields& f) {
    f("anchorMin.x", anchorMin.x);
    f("anchorMin.y", anchorMin.y);
    f("anchorMax.x", anchorMax.x);
    f("anchorMax.y", anchorMax.y);
    f("pivot.x", pivot.x);
    f("pivot.y", pivot.y);
    f("anchoredPosition.x", anchoredPosition.x);
    f("anchoredPosition.y", anchoredPosition.y);
    f("sizeDelta.x", sizeDelta.x);
    f("sizeDelta.y", sizeDelta.y);
}

Rect RectTransform::rectIn(const Rect& parent) const {
    // Example on one axis: parent 0 to 200, anchors and pivot 0.5, anchoredPosition 10, sizeDelta
    // 100. lo and hi are both 100, the pivot lands at 110 and the rectangle runs from 60 to 160.
    const Vec2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    const Vec2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                       lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.f : 0.f;
    on(anchorMin, axis) = anchor;
    on(anchorMax, axis) = anchor;
    on(sizeDelta, axis) = size;
    const float p = on(pivot, axis);
    // anchoredPosition places the pivot, not the edge, so the part of the size between them is
    // added. Right edge, inset 10, size 40, pivot 0.5 gives -30: in a parent 200 wide the pivot is
    // at 170 and the widget spans 150 to 190.
    on(anchoredPosition, axis) = far ? -inset - size * (1.f - p) : inset + size * p;
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = 0.f;
    UiLayout parent;
    if (GameObject* p = gameObject().parent(); p && uiLayoutOf(*p, parent)) parentSize = on(parent.local.size(), a);
    // Takes off what the anchors already span: parent 200, anchors 0 to 1 and a wanted size of 150
    // give -50. With coinciding anchors the parent's size drops out.
    on(sizeDelta, a) = size - parentSize * (on(anchorMax, a) - on(anchorMin, a));
}

void RectTransform::setSize(Vec2 size) {
    setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    setSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

Vec2 RectTransform::size() const {
    UiLayout l;
    return uiLayoutOf(gameObject(), l) ? l.local.size() : Vec2{};
}

Rect RectTransform::canvasRect() const {
    UiLayout l;
    return uiLayoutOf(gameObject(), l) ? l.canvasRect() : Rect{};
}

Rect RectTransform::screenRect() const {
    UiLayout l;
    return uiLayoutOf(gameObject(), l) ? l.screenRect() : Rect{};
}

Rect UiLayout::canvasRect() const {
    return normalized({offset.x + scale.x * local.x, offset.y + scale.y * local.y, scale.x * local.width,
                       scale.y * local.height});
}

Rect UiLayout::screenRect() const {
    Rect r = canvasRect();
    return {r.x * scaleFactor, r.y * scaleFactor, r.width * scaleFactor, r.height * scaleFactor};
}

bool uiLayoutOf(const GameObject& object, UiLayout& out) {
    // Recursing to the root first means the topmost canvas is the one that fills
    // the screen, and a nested canvas lays out like any other child.
    UiLayout parent;
    const GameObject* p = object.parent();
    if (!p || !uiLayoutOf(*p, parent)) {
        Canvas* canvas = object.getComponent<Canvas>();
        if (!canvas) return false;
        // Starts from a fresh value so that a reused out keeps no old offset or scale. When the
        // function returns false, out is left untouched.
        out = UiLayout{};
        out.canvas = canvas;
        out.scaleFactor = canvas->scaleFactor();
        const Vec2 size = canvas->size();
        out.local = {0.f, 0.f, size.x, size.y};
        return true;
    }
    out = parent;
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (!rt) return true;
    const Rect r = rt->rectIn(parent.local);
    const Vec2 pivotAt{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
    // With an unscaled parent, pivot 50 and scale 2, the offset is 50 * (1 - 2) = -50, so the
    // pivot maps to -50 + 2 * 50 = 50 and stays put.
    const Vec3 ls = object.transform().localScale();
    // This object's units map into its parent's about the pivot: p' = pivot + s (p - pivot).
    out.offset = {parent.offset.x + parent.scale.x * pivotAt.x * (1.f - ls.x),
                  parent.offset.y + parent.scale.y * pivotAt.y * (1.f - ls.y)};
    out.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    out.local = r;
    return true;
}

}  // namespace cf
