/*
 * Adds the shell's component types to the global ComponentRegistry, with the operations that can
 * be called on them by name.
 */
#include "game/shell/ShellComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/shell/Pirl_BgmManager.h"
#include "game/shell/Pirl_CanvasController.h"
#include "game/shell/Pirl_MusicSetting.h"
#include "game/shell/Pirl_PausePanelController.h"
#include "game/shell/Pirl_PausePanelManager.h"
#include "game/shell/SettingsScreen.h"
#include "game/shell/TipTimer.h"

namespace cf {

void registerShellComponents() {
    Pirl_CanvasController::registerType();
    Pirl_PausePanelManager::registerType();
    auto& r = ComponentRegistry::global();
    r.add<Pirl_PausePanelController>().op("Reset", &Pirl_PausePanelController::Reset);
    // TipTimer schedules its tips with invoke("ShowTip"), so the name given here must match that
    // string.
    r.add<TipTimer>().op("ShowTip", &TipTimer::ShowTip);
    Pirl_BgmManager::registerType();
    Pirl_MusicSetting::registerType();
    SettingsScreen::registerType();
}

}  // namespace cf
