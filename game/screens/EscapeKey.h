#pragma once
// The Esc key (a controller's B button too) gets the player back out: it
// closes the topmost open panel by pressing that panel's own close button, so
// Esc does exactly what the button does; with no panel open it makes the
// content's fallback calls (the battle pauses, the menu asks whether to quit).
// Panels are listed topmost first; a panel without a close button (a question
// that must be answered) swallows the key.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/PersistentCalls.h"

namespace cf {

class EscapeKey : public Component {
    CF_COMPONENT(EscapeKey)
public:
    /// Panels, topmost first, and the button that closes each (same index; may be none).
    std::vector<Ref<GameObject>> panels;
    std::vector<Ref<GameObject>> closeButtons;
    /// Per panel: press its button until the panel closes (a tutorial's pages), else once.
    std::vector<bool> untilClosed;
    /// Made when no listed panel is open (fields onEscapeTargets/Calls/Args).
    PersistentCalls otherwise;

    void describe(Fields& f) override;
    void update() override;
    /// What the key does, also for tests and scripts (call EscapeKey.Escape).
    void Escape() { closeTopmost(); }
    /// True when it closed (or pressed the close button of) a panel; false when it made the fallback calls.
    bool closeTopmost();
};

}  // namespace cf
