/*
 * Rebuilds the text of its object's widget every frame from a stored integer, so changes to the
 * value or the language show without any notification. With prefix "x", value 3 and an empty
 * suffix it shows "x3".
 */
#include "game/frontend/PrefCounter.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/screens/BilingualText.h"

namespace cf {

void PrefCounter::describe(Fields& f) {
    f("key", key);
    f("prefix", prefix);
    f("suffix", suffix);
    f("russianPrefix", russianPrefix);
}

void PrefCounter::update() {
    Text* text = gameObject().getComponent<Text>();
    if (!text) {
        Log::once("PrefCounter.text." + gameObject().name(),
                  "PrefCounter on '" + gameObject().name() + "': no text widget on the object");
        return;
    }
    // An empty Russian prefix keeps the ordinary one; the suffix is shared by both languages.
    const bool russian = !russianPrefix.empty() && russianChosen(engine());
    text->text = (russian ? russianPrefix : prefix) + std::to_string(engine().prefs().getInt(key)) + suffix;
}

}  // namespace cf
