#include "game/adbridge/AdBridgeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/adbridge/AdMander.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/PirlRewardManager.h"

namespace cf {

void registerAdBridgeComponents() {
    ComponentRegistry::global().add<PirlADManager>();
    PirlRewardManager::registerType();
    AdMander::registerType();
}

}  // namespace cf
