/*
 * Makes a click run the content's calls first, then the listeners added in code.
 */
#include "engine/ui/Button.h"

namespace cf {

void Button::describe(Fields& f) {
    Selectable::describe(f);
    persistentCalls.describe(f, "onClickTargets", "onClickCalls", "onClickArgs");
}

void Button::click() {
    persistentCalls.invoke(*this, {});
    onClick.invoke();
}

}  // namespace cf
