#pragma once
// What the battle tells and asks of the advertising layer. Each engine has its
// own layer: the ad bridge installs the real one when it connects the engine
// to a host; until it does, each call writes one log line and nothing else
// happens (no video, no reward).
#include <functional>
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
    virtual void offerTroopUnlock(int troopIndex);
    /// Asks for a rewarded video; `onWatched` runs once (on the main thread) when the host
    /// reports the reward, and replaces any reward still pending. Returns at once.
    virtual void showRewardedVideo(std::function<void()> onWatched);
    /// Tells the host the player is leaving the game.
    virtual void exitGame();

    /// The layer in force on `engine` (a logging one unless the ad bridge installed another).
    static AdLayer& of(Engine& engine);
    /// Installs `layer` on `engine`; null puts the logging default back.
    static void install(Engine& engine, std::shared_ptr<AdLayer> layer);
};

}  // namespace cf
