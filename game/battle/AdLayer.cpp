/*
 * Holds one replaceable ad layer per engine and supplies the logging default. Callers reach the
 * layer through of, so an install takes effect from the next call.
 */
#include "game/battle/AdLayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
// The engine's layer in force.
struct AdLayerSlot : EngineSystem {
    explicit AdLayerSlot(Engine&) {}
    // Never null, since install swaps null for a new default; of relies on this when it
    // dereferences. A reference from of should not be kept across an install, which may free the
    // old layer.
    std::shared_ptr<AdLayer> layer = std::make_shared<AdLayer>();
};
}  // namespace

void AdLayer::showAdOnPause() { Log::info("ad layer: pause notification"); }
void AdLayer::showAdOnFinish() { Log::info("ad layer: battle end notification"); }
void AdLayer::offerTroopUnlock(int troopIndex) {
    Log::info("ad layer: unlock offer for troop " + std::to_string(troopIndex));
}
void AdLayer::showRewardedVideo(std::function<void()>) { Log::info("ad layer: rewarded video requested (no host)"); }
void AdLayer::exitGame() { Log::info("ad layer: exit notification"); }

AdLayer& AdLayer::of(Engine& engine) { return *engine.ensureSystem<AdLayerSlot>().layer; }
void AdLayer::install(Engine& engine, std::shared_ptr<AdLayer> layer) {
    engine.ensureSystem<AdLayerSlot>().layer = layer ? std::move(layer) : std::make_shared<AdLayer>();
}

}  // namespace cf
