#include "game/battle/TroopUnlock.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/battle/AdLayer.h"
#include "game/battle/PanelManager.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplaySystem.h"

namespace cf {

void TroopUnlock::offer(Engine& e, int troopIndex) {
    Log::info("看视频解锁人物" + std::to_string(troopIndex));
    if (!e.single<PanelManager>()) {
        Log::info("troop unlock: the battle scene has no PanelManager, so troop " + std::to_string(troopIndex) +
                  " cannot be offered");
        return;
    }
    // The reward may come after the battle scene is gone; the unlock only needs the store,
    // which lives with the engine (a pending reward is dropped with its engine).
    Engine* engine = &e;
    PanelManager::UnlockPanel([engine, troopIndex] {
        AdLayer::of(*engine).showRewardedVideo([engine, troopIndex] {
            if (ReplaySystem* replay = ReplaySystem::find(*engine)) replay->noteUnlock(troopIndex);
            OnTroopsSpawnCallBack(engine->prefs(), keys::troopKey(troopIndex));
        });
    });
}

void TroopUnlock::OnTroopsSpawnCallBack(Preferences& prefs, const std::string& troop) {
    prefs.setInt(troop, 1);
    Log::info("解锁人物成功");
}

}  // namespace cf
