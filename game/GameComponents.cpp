#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/GameManager.h"
#include "game/camera/CameraComponents.h"
#include "game/units/AI.h"

namespace cf {

void registerGameComponents() {
    GameManager::registerType();
    auto& r = ComponentRegistry::global();
    r.add<AI>().op("Retarget", &AI::Retarget);
    r.add<ArrowSpawning>();
    r.add<UpdateNav>();
    r.add<CameraMovement>();
    r.add<RotateCamera>();
    r.add<CameraControl>().op("CameraAnim", &CameraControl::CameraAnim).op("CameraAnimBack", &CameraControl::CameraAnimBack);
    r.add<DontDestroy>();
}

}  // namespace cf
