#pragma once
// Switches for developers' shortcuts, per engine. The headless simulator and the
// tests keep them on; the windowed game turns them off unless started with --dev,
// so a player's keyboard never pays a reward that no video earned.
#include "engine/scene/Engine.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class DevSwitches : public EngineSystem {
public:
    explicit DevSwitches(Engine&) {}
    /// Key A pays the video money at once, without a video.
    bool videoMoneyKey = true;

    /// Whether `engine` takes developers' keys (true unless an app turned them off).
    static bool keysOn(const Engine& engine) {
        const DevSwitches* s = engine.system<DevSwitches>();
        return !s || s->videoMoneyKey;
    }
};

}  // namespace cf
