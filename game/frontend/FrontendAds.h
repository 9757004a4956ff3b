#pragma once
// What the front end asks of the advertising layer: a rewarded video and the
// host's exit. Each engine has its own: the ad bridge installs the real one
// when it connects the engine to a host; until it does, each request writes one
// log line and nothing else happens (no reward).
#include <functional>
#include <memory>

namespace cf {

class Engine;

class FrontendAds {
public:
    virtual ~FrontendAds() = default;
    /// Asks for a rewarded video; `onWatched` runs (on the main thread) only once the
    /// host reports the reward. Returns at once.
    virtual void showVideo(std::function<void()> onWatched);
    /// Asks the host to quit the game.
    virtual void exitGame();

    /// The layer in force on `engine` (a logging one unless the ad bridge installed another).
    static FrontendAds& of(Engine& engine);
    /// Installs `ads` on `engine`; null puts the logging default back.
    static void install(Engine& engine, std::shared_ptr<FrontendAds> ads);
};

}  // namespace cf
