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
    instance = this;
    if (PanelManager* earlier = engine().single<PanelManager>()) engine().releaseSingle(*earlier);
    engine().claimSingle(*this);
    if (VideoPanel) VideoPanel->setActive(false);
}

void PanelManager::onDestroy() {
    if (instance == this) instance = nullptr;
    engine().releaseSingle(*this);
}

void PanelManager::UnlockPanel(std::function<void()> action) {
    PanelManager* self = instance;
    if (!self) {
        Log::info("PanelManager.UnlockPanel: no unlock panel in this scene");
        return;
    }
    if (self->VideoButton) {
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
