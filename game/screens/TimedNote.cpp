/*
 * Counts down real time from the last say() and hides the panel once, when the count reaches zero.
 */
#include "game/screens/TimedNote.h"

#include "engine/scene/Engine.h"

namespace cf {

void TimedNote::describe(Fields& f) {
    f("panel", panel);
    f("text", text);
    f("seconds", seconds);
}

void TimedNote::start() {
    // A say() that ran before start() has already set m_left, so its panel must stay up.
    if (panel && m_left <= 0.0) panel->setActive(false);
}

void TimedNote::say(const std::string& words) {
    if (text) text->text = words;
    if (panel) panel->setActive(true);
    m_left = seconds;
}

void TimedNote::update() {
    if (m_left <= 0.0) return;
    // Unscaled time keeps the note running out even while the game is paused.
    m_left -= engine().time().unscaledDeltaTime();
    if (m_left <= 0.0 && panel) panel->setActive(false);
}

TimedNote* TimedNote::find(Engine& engine, std::string_view objectName) {
    GameObject* o = engine.find(objectName);
    return o ? o->getComponent<TimedNote>() : nullptr;
}

}  // namespace cf
