/*
 * Lists the inherited fields before its own; a press runs content's calls with an empty value,
 * then the event.
 */
#include "engine/ui/PointerDownHandler.h"

namespace cf {

void PointerDownHandler::describe(Fields& f) {
    Selectable::describe(f);
    persistentCalls.describe(f, "onPointerDownTargets", "onPointerDownCalls", "onPointerDownArgs");
}

void PointerDownHandler::pointerDown(Vec2) {
    persistentCalls.invoke(*this, {});
    onPointerDown.invoke();
}

}  // namespace cf
