#pragma once
// Base of the widgets that draw something (Text, Image). A renderer draws the
// graphics that UiSystem::collectGraphics lists, in that order, at screenRect()
// with color; the event system hits those that are raycast targets.
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace cf {

class Canvas;

class Graphic : public Component {
public:
    /// Name under which references to any graphic resolve.
    static constexpr const char* staticTypeName() { return "Graphic"; }

    /// Tint, RGBA 0..1; alpha 0 is invisible but still hit when raycastTarget is set.
    Color color;
    /// The widget takes the pointer: it blocks what lies below it and passes
    /// presses to the nearest control (Button, Toggle...) on it or above it.
    bool raycastTarget = true;

    void describe(Fields& f) override;

    /// The root canvas it is drawn on, or null.
    Canvas* canvas() const;
    /// Where it is drawn, in screen pixels (origin bottom-left); empty off a canvas.
    Rect screenRect() const;
    /// Where it is drawn, in canvas units; empty off a canvas.
    Rect canvasRect() const;
};

}  // namespace cf
