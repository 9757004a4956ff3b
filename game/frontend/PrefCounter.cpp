#include "game/frontend/PrefCounter.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"

namespace cf {

void PrefCounter::describe(Fields& f) {
    f("key", key);
    f("prefix", prefix);
    f("suffix", suffix);
}

void PrefCounter::update() {
    Text* text = gameObject().getComponent<Text>();
    if (!text) {
        Log::once("PrefCounter.text." + gameObject().name(),
                  "PrefCounter on '" + gameObject().name() + "': no text widget on the object");
        return;
    }
    text->text = prefix + std::to_string(engine().prefs().getInt(key)) + suffix;
}

}  // namespace cf
