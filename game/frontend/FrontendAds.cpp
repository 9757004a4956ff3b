/*
 * Holds the one advertising layer that the front end calls, starting with a logging default built
 * on first use.
 */
#include "game/frontend/FrontendAds.h"

#include "engine/core/Log.h"

namespace cf {

namespace {
std::shared_ptr<FrontendAds>& slot() {
    static std::shared_ptr<FrontendAds> ads = std::make_shared<FrontendAds>();
    return ads;
}
}  // namespace

// The callback is dropped without being called, so no reward is given.
void FrontendAds::showVideo(std::function<void()>) { Log::info("front end: rewarded video requested (no ad layer)"); }
void FrontendAds::exitGame() { Log::info("front end: exit requested (no ad layer)"); }

// The reference does not own the layer, so fetch it anew rather than keeping it across a set().
FrontendAds& FrontendAds::current() { return *slot(); }
void FrontendAds::set(std::shared_ptr<FrontendAds> ads) { slot() = ads ? std::move(ads) : std::make_shared<FrontendAds>(); }

}  // namespace cf
