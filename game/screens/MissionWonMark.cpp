/*
 * Writes a mark in the player's language when a mission is being played whose index lies below the
 * stored newest one, and empties the text otherwise.
 */
#include "game/screens/MissionWonMark.h"

#include "engine/scene/Engine.h"
#include "game/battle/GameManager.h"
#include "game/battle/PrefKeys.h"
#include "game/screens/BilingualText.h"

namespace cf {

void MissionWonMark::update() {
    if (!m_text) m_text = gameObject().getComponent<Text>();
    Text* text = m_text.get();
    const GameManager* gm = engine().single<GameManager>();
    if (!text || !gm) return;
    // With 3 stored, missions 0 to 2 carry the mark and 3 does not.
    const bool shown = gm->missionMode() && won(gm->currentMis, engine().prefs().getInt(keys::kCurrentMission));
    const std::string_view wanted = shown ? chooseText(engine(), "✓ Won", "✓ Пройдена") : std::string_view();
    if (text->text != wanted) text->text = std::string(wanted);
}

}  // namespace cf
