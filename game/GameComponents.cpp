/*
 * Fills the global component registry with the game's types so that content can name them and call
 * their operations. Some types register themselves through a static registerType, some come in
 * groups from a shared function, and the rest are added here directly.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/adbridge/AdBridgeComponents.h"
#include "game/battle/AdsManager.h"
#include "game/battle/GameManager.h"
#include "game/battle/MassBattle.h"
#include "game/battle/PanelManager.h"
#include "game/battle/myAdController.h"
#include "game/camera/CameraComponents.h"
#include "game/camera/PhotoTaking.h"
#include "game/frontend/FrontendComponents.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/ReplayViewer.h"
#include "game/screens/ScreenComponents.h"
#include "game/shell/ShellComponents.h"
#include "game/units/AI.h"
#include "game/units/StateSounds.h"

namespace cf {

void registerGameComponents() {
    GameManager::registerType();
    MassBattle::registerType();
    PanelManager::registerType();
    AdsManager::registerType();
    myAdController::registerType();
    // AdBridge::install registers this group as well; whichever call comes second changes nothing.
    registerAdBridgeComponents();
    auto& r = ComponentRegistry::global();
    // The string is the name callers use, so it has to stay the same even if the method is
    // renamed.
    r.add<AI>().op("Retarget", &AI::Retarget);
    r.add<ArrowSpawning>();
    r.add<UpdateNav>();
    r.add<StateSounds>();
    r.add<CameraMovement>();
    r.add<RotateCamera>();
    r.add<CameraControl>().op("CameraAnim", &CameraControl::CameraAnim).op("CameraAnimBack", &CameraControl::CameraAnimBack);
    r.add<DontDestroy>();
    PhotoTaking::registerType();
    registerFrontendComponents();
    registerScreenComponents();
    BattleSpeed::registerType();
    ReplayViewer::registerType();
    registerShellComponents();
}

}  // namespace cf
