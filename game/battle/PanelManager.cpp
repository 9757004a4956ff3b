/*
 * Binds the unlock panel's one video button to the latest offer and hides the panel between
 * offers. The component claims the engine's single slot in awake, which is how TroopUnlock::offer
 * reaches it, and gives it back in onDestroy.
 */
#include "game/battle/PanelManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace cf {

void PanelManager::registerType() { ComponentRegistry::global().add<PanelManager>(); }

void PanelManager::describe(Fields& f) {
    f("VideoButton", VideoButton);
    f("VideoPanel", VideoPanel);
}

void PanelManager::awake() {
    engine().claimSingle(*this, true);
    if (VideoPanel) VideoPanel->setActive(false);
}

void PanelManager::onDestroy() { engine().releaseSingle(*this); }

void PanelManager::UnlockPanel(std::function<void()> action) {
    PanelManager* self = this;
    if (self->VideoButton) {
        // Earlier listeners go first, so after offers for troops 3 and 5 a press runs only the one
        // for 5.
        self->VideoButton->onClick.clear();
        self->VideoButton->onClick.subscribe([action = std::move(action), panel = self->VideoPanel] {
            if (action) action();
            if (panel) panel->setActive(false);
        });
    } else {
        Log::once("PanelManager.VideoButton", "PanelManager: VideoButton is not set, the unlock panel cannot start a video");
    }
    if (self->VideoPanel) self->VideoPanel->setActive(true);
}

}  // namespace cf
