/*
 * Looks up the entry for the stored mission each frame and touches the text only when the words
 * differ.
 */
#include "game/screens/GoalText.h"

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"
#include "game/screens/BilingualText.h"

namespace cf {

int GoalText::entryFor(int reached) const {
    int best = -1;
    // With from = {5, 0, 10} and reached = 7, index 0 wins; of equal values the earlier index
    // stays.
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i] <= reached && (best < 0 || from[i] > from[size_t(best)])) best = int(i);
    return best;
}

void GoalText::update() {
    Text* text = gameObject().getComponent<Text>();
    if (!text) return;
    const int i = entryFor(engine().prefs().getInt(keys::kCurrentMission));
    if (i < 0) return;
    const auto& words = russianChosen(engine()) ? russian : english;
    if (size_t(i) < words.size() && text->text != words[size_t(i)]) text->text = words[size_t(i)];
}

}  // namespace cf
