#include "game/battle/AdLayer.h"

#include <string>

#include "engine/core/Log.h"

namespace cf {

namespace {
std::shared_ptr<AdLayer>& slot() {
    static std::shared_ptr<AdLayer> layer = std::make_shared<AdLayer>();
    return layer;
}
}  // namespace

void AdLayer::showAdOnPause() { Log::info("ad layer: pause notification"); }
void AdLayer::showAdOnFinish() { Log::info("ad layer: battle end notification"); }
void AdLayer::offerTroopUnlock(Engine&, int troopIndex) {
    Log::info("ad layer: unlock offer for troop " + std::to_string(troopIndex));
}

AdLayer& AdLayer::current() { return *slot(); }
void AdLayer::set(std::shared_ptr<AdLayer> layer) { slot() = layer ? std::move(layer) : std::make_shared<AdLayer>(); }

}  // namespace cf
