#pragma once
// What the front end asks of the advertising layer: a rewarded video and the
// host's exit. The ad bridge installs the real implementation; until it does,
// each request writes one log line and nothing else happens (no reward).
#include <functional>
#include <memory>

namespace cf {

class FrontendAds {
public:
    virtual ~FrontendAds() = default;
    /// Asks for a rewarded video; `onWatched` runs (on the main thread) only once the
    /// host reports the reward. Returns at once.
    virtual void showVideo(std::function<void()> onWatched);
    /// Asks the host to quit the game.
    virtual void exitGame();

    /// The layer in force (a logging one unless the ad bridge set another).
    static FrontendAds& current();
    /// Installs `ads`; null puts the logging default back.
    static void set(std::shared_ptr<FrontendAds> ads);
};

}  // namespace cf
