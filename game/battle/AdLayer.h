#pragma once
// What the battle tells the advertising layer. The ad bridge installs the real
// implementation; until it does, each notification writes one log line.
#include <memory>

namespace cf {

class Engine;

class AdLayer {
public:
    virtual ~AdLayer() = default;
    /// The battle was paused.
    virtual void showAdOnPause();
    /// A battle ended (won or lost).
    virtual void showAdOnFinish();
    /// A locked human troop was chosen: offer its unlock for a video.
    virtual void offerTroopUnlock(Engine& engine, int troopIndex);

    /// The layer in force (a logging one unless the ad bridge set another).
    static AdLayer& current();
    static void set(std::shared_ptr<AdLayer> layer);
};

}  // namespace cf
