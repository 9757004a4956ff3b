#include "game/battle/TroopUnlock.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/battle/AdLayer.h"
#include "game/battle/PanelManager.h"
#include "game/battle/PrefKeys.h"
#include "game/battle/BattleCommands.h"

namespace cf {

void TroopUnlock::offer(Engine& engine, int troopIndex) {
    Log::info("看视频解锁人物" + std::to_string(troopIndex));
    PanelManager* panels = engine.single<PanelManager>();
    if (!panels) {
        Log::info("troop unlock: the battle scene has no PanelManager, so troop " + std::to_string(troopIndex) +
                  " cannot be offered");
        return;
    }
    // The reward may come after the battle scene is gone; the unlock only needs the store,
    // which lives with the engine (a pending reward is dropped with its engine).
    Engine* owner = &engine;
    panels->UnlockPanel([owner, troopIndex] {
        AdLayer::of(*owner).showRewardedVideo([owner, troopIndex] {
            BattleCommands::of(*owner).submit(BattleCommand::unlock(troopIndex));
        });
    });
}

void TroopUnlock::OnTroopsSpawnCallBack(Preferences& prefs, const std::string& troop) {
    prefs.setInt(troop, 1);
    Log::info("解锁人物成功");
}

}  // namespace cf
