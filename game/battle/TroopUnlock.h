#pragma once
// The rewarded-video unlock of a locked human troop: the offer on the unlock
// panel, the video, and the unlock itself. The troop is not selected by this;
// the next press of its button selects it.
#include <string>

namespace cf {

class Engine;
class Preferences;

class TroopUnlock {
public:
    /// Logs "看视频解锁人物" + `troopIndex` and binds the unlock panel's video button to a video
    /// whose reward unlocks that troop (replacing an earlier offer).
    static void offer(Engine& engine, int troopIndex);
    /// The reward: stores 1 under the troop key `troop` (its decimal index) and logs "解锁人物成功".
    static void OnTroopsSpawnCallBack(Preferences& prefs, const std::string& troop);
};

}  // namespace cf
