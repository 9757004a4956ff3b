/*
 * Enters the ad bridge's component types in the global registry, along with the operations that
 * can be called by name.
 */
#include "game/adbridge/AdBridgeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/adbridge/AdMander.h"
#include "game/adbridge/BadWordTest.h"
#include "game/adbridge/ClickAD.h"
#include "game/adbridge/EmailManager.h"
#include "game/adbridge/MoreGameManager.h"
#include "game/adbridge/OV_ClickAD.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/PirlRewardManager.h"
#include "game/adbridge/PlayVideoIcon.h"
#include "game/adbridge/PolicyManager.h"
#include "game/adbridge/ShowADManager.h"
#include "game/adbridge/ShowADOnAnyWhere.h"
#include "game/adbridge/ShowADOnFinish.h"
#include "game/adbridge/ShowADOnPlay.h"

namespace cf {

// Reached from registerGameComponents and again from each AdBridge::install, so a registration
// added here must tolerate being repeated.
void registerAdBridgeComponents() {
    PirlADManager::registerType();
    PirlRewardManager::registerType();
    AdMander::registerType();
    ShowADManager::registerType();
    ShowADOnPlay::registerType();
    ShowADOnAnyWhere::registerType();
    // This type and OV_ClickAD are added without operation names; the others go through their own
    // registerType.
    ComponentRegistry::global().add<ShowADOnFinish>();
    ClickAD::registerType();
    ComponentRegistry::global().add<OV_ClickAD>();
    EmailManager::registerType();
    MoreGameManager::registerType();
    PolicyManager::registerType();
    PlayVideoIcon::registerType();
    BadWordTest::registerType();
}

}  // namespace cf
