/*
 * Moves a widget in step with its animator's leaving state, then hides it. start() records the
 * home position, and lateUpdate() offsets from it by the state's progress.
 */
#include "game/frontend/SlideAway.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cf {

void SlideAway::describe(Fields& f) {
    f("state", state);
    f("slideX", slideX);
    f("slideY", slideY);
}

void SlideAway::start() {
    if (auto* rect = gameObject().getComponent<RectTransform>()) m_home = rect->anchoredPosition;
    if (!gameObject().getComponent<Animator>())
        Log::info("SlideAway on '" + gameObject().name() + "': no Animator on the object; nothing will leave");
}

void SlideAway::lateUpdate() {
    Animator* animator = gameObject().getComponent<Animator>();
    if (!animator) return;
    auto* rect = gameObject().getComponent<RectTransform>();
    if (animator->currentState() == state) {
        m_leaving = true;
        const float t = animator->normalizedTime();
        // Measured from home, not from the last frame, so errors cannot add up: with slideY -400
        // and t 0.25, the widget sits 100 units below home.
        if (rect) rect->anchoredPosition = {m_home.x + slideX * t, m_home.y + slideY * t};
        if (t < 1.f) return;
    } else if (!m_leaving) {
        // Without a leave in progress, another state means there is nothing to finish.
        return;
    }
    // The state played to its end (the animator may already be back in its default state).
    m_leaving = false;
    // Restored before hiding, so the widget reappears in its place when shown again.
    if (rect) rect->anchoredPosition = m_home;
    gameObject().setActive(false);
}

}  // namespace cf
