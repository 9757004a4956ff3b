/*
 * Checks for the escape key on each update and hands it to the first active panel in the list, or
 * to the fallback calls when there is none. Later panels are not looked at, so one key press deals
 * with one panel.
 */
#include "game/screens/EscapeKey.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"

namespace cf {

namespace {
// A tutorial closes page by page; a few presses of its button close any panel the scenes have.
constexpr int kMaxPresses = 8;
}

void EscapeKey::describe(Fields& f) {
    f("panels", panels);
    f("closeButtons", closeButtons);
    f("untilClosed", untilClosed);
    otherwise.describe(f, "onEscapeTargets", "onEscapeCalls", "onEscapeArgs");
}

void EscapeKey::update() {
    auto* in = InputSystem::find(engine());
    if (in && in->input().keyPressedThisFrame("escape")) Escape();
}

bool EscapeKey::closeTopmost() {
    for (size_t i = 0; i < panels.size(); ++i) {
        GameObject* panel = panels[i].get();
        if (!panel || !panel->activeInHierarchy()) continue;
        // closeButtons and untilClosed may be shorter than panels; a missing entry means no
        // button, or a single press.
        GameObject* close = i < closeButtons.size() ? closeButtons[i].get() : nullptr;
        Button* button = close ? close->getComponent<Button>() : nullptr;
        const int presses = i < untilClosed.size() && untilClosed[i] ? kMaxPresses : 1;
        // Both conditions are tested again before each click, as a click may close the panel or
        // disable its button. A panel that closes on its third click gets three, not eight.
        for (int n = 0; n < presses && button && panel->activeInHierarchy(); ++n) {
            if (!close->activeInHierarchy() || !button->isActiveAndEnabled() || !button->isInteractable()) break;
            button->click();
        }
        return true;
    }
    otherwise.invoke(*this, "");
    return false;
}

}  // namespace cf
