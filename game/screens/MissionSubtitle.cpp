/*
 * Keeps a text equal to the English title of the GameManager's current mission, or empty when
 * Russian is chosen or the index has no title.
 */
#include "game/screens/MissionSubtitle.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/screens/BilingualText.h"

namespace cf {

const std::vector<std::string>& MissionSubtitle::englishTitles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> t = [] {
        const char* names[] = {"Warm-up",     "Revenge",    "Wrath",         "Battle",          "March",
                               "Siege",       "Horde",      "Victory?",      "Hell",            "Dark Shaman",
                               "New Lands",   "Resistance", "Dead Snow",     "Strength",        "Crown",
                               "Arrow Rain",  "Challenge",  "Spear",         "Triangle",        "Dragon",
                               "Fury",        "Creeping",   "Something More", "S.O.S!",         "Silence"};
        std::vector<std::string> out;
        // The count must match the names above: a larger one would read past the array, a smaller
        // one would drop titles.
        for (int i = 0; i < 25; ++i) out.push_back("Mission " + std::to_string(i + 1) + ": " + names[i]);
        return out;
    }();
    return t;
}

void MissionSubtitle::update() {
    if (!m_text) m_text = gameObject().getComponent<Text>();
    Text* text = m_text.get();
    GameManager* gm = engine().single<GameManager>();
    if (!text || !gm) return;
    const auto& titles = englishTitles();
    // Both ends are checked because currentMis indexes the table below: 24 is the last title,
    // while -1 or 25 gives the empty string.
    const bool shown = !russianChosen(engine()) && gm->currentMis >= 0 && gm->currentMis < int(titles.size());
    static const std::string none;
    const std::string& wanted = shown ? titles[gm->currentMis] : none;
    if (text->text != wanted) text->text = wanted;
}

}  // namespace cf
