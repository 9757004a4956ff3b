/*
 * Ages a text in unscaled time and lowers its alpha, working from colours captured at the first
 * enable, so a repeated fade never starts from an already faded value.
 */
#include "game/screens/FadeAway.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace cf {

void FadeAway::onEnable() {
    m_age = 0.0;
    if (Text* t = gameObject().getComponent<Text>()) {
        if (!m_known) m_color = t->color, m_outline = t->outlineColor, m_known = true;
        t->color = m_color;
        t->outlineColor = m_outline;
    }
}

void FadeAway::update() {
    m_age += engine().time().unscaledDeltaTime();
    // With the defaults, an age of 2.25 s gives (2.25 - 2) / 0.5 = 0.5, half the alpha; the 0.01
    // floor prevents a division by zero.
    const double fade = std::clamp((m_age - holdSeconds) / std::max(0.01, double(fadeSeconds)), 0.0, 1.0);
    if (Text* t = gameObject().getComponent<Text>(); t && m_known) {
        t->color.a = m_color.a * float(1.0 - fade);
        t->outlineColor.a = m_outline.a * float(1.0 - fade);
    }
    if (fade >= 1.0) gameObject().setActive(false);
}

}  // namespace cf
