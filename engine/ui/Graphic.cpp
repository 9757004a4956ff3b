/*
 * Asks uiLayoutOf anew on each call and keeps no copy, so the answers follow the current layout;
 * without one they are null or a default Rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cf {

void Graphic::describe(Fields& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

Canvas* Graphic::canvas() const {
    UiLayout l;
    return uiLayoutOf(gameObject(), l) ? l.canvas : nullptr;
}

Rect Graphic::screenRect() const {
    UiLayout l;
    return uiLayoutOf(gameObject(), l) ? l.screenRect() : Rect{};
}

Rect Graphic::canvasRect() const {
    UiLayout l;
    return uiLayoutOf(gameObject(), l) ? l.canvasRect() : Rect{};
}

}  // namespace cf
