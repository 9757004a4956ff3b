/*
 * Switches a text widget between its laid-out English and its Russian by polling the stored choice
 * each frame, writing the widget only when that choice has changed.
 */
#include "game/screens/BilingualText.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/PrefKeys.h"

namespace cf {

bool russianChosen(Engine& engine) { return engine.prefs().getInt(keys::kRus) == 1; }

std::string_view chooseText(Engine& engine, std::string_view english, std::string_view russian) {
    return russianChosen(engine) ? russian : english;
}

void BilingualText::awake() {
    if (Text* t = gameObject().getComponent<Text>()) m_english = t->text;
}

void BilingualText::update() {
    const int rus = russianChosen(engine()) ? 1 : 0;
    if (rus == m_shown) return;
    m_shown = rus;
    // An empty russian keeps the English on screen even while Russian is chosen.
    if (Text* t = gameObject().getComponent<Text>()) t->text = rus && !russian.empty() ? russian : m_english;
}

}  // namespace cf
