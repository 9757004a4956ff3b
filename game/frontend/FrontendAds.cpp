/*
 * Holds one advertising layer per engine in an engine system whose slot starts out filled with the
 * logging default, so of() has something to return before install() has run.
 */
#include "game/frontend/FrontendAds.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
// The engine's front-end ad layer in force.
struct FrontendAdsSlot : EngineSystem {
    explicit FrontendAdsSlot(Engine&) {}
    std::shared_ptr<FrontendAds> ads = std::make_shared<FrontendAds>();
};
}  // namespace

void FrontendAds::showVideo(std::function<void()>) { Log::info("front end: rewarded video requested (no ad layer)"); }
void FrontendAds::exitGame() { Log::info("front end: exit requested (no ad layer)"); }

FrontendAds& FrontendAds::of(Engine& engine) { return *engine.ensureSystem<FrontendAdsSlot>().ads; }
void FrontendAds::install(Engine& engine, std::shared_ptr<FrontendAds> ads) {
    // Null becomes a fresh default, which keeps the pointer that of() dereferences non-null.
    engine.ensureSystem<FrontendAdsSlot>().ads = ads ? std::move(ads) : std::make_shared<FrontendAds>();
}

}  // namespace cf
