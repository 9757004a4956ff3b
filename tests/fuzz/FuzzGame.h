#pragma once
// The whole game, headless, over the shipped content, for the fuzz targets that
// drive scenes: one engine for the run (scenes reload for every input), an
// in-memory store, a scripted host, no replay files and a log that keeps nothing
// between inputs.
#include <memory>
#include <string>
#include <string_view>

#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/AdBridge.h"
#include "game/replay/ReplaySystem.h"
#include "host/ScriptedHost.h"

namespace cf::fuzz {

/// Log lines of one input only, so a long run does not grow.
class ForgetfulSink : public LogSink {
public:
    void write(std::string_view, std::int64_t) override {}
};

struct FuzzGame {
    Engine engine;
    Content content;

    explicit FuzzGame(const std::string& folder = CLASHFIELD_SOURCE_DIR "/content") : content(engine, folder) {
        registerAllComponents();
        installSystems(engine);
        engine.setPrefs(std::make_shared<MemoryPreferences>());
        if (!content.install()) std::abort();
        // The inputs' battles are no player's: the player's kept replays must not make way for them.
        if (ReplaySystem* replays = ReplaySystem::find(engine)) replays->setFolder("");
    }

    /// One engine for the whole run, made at the first input. It is never destroyed:
    /// libFuzzer ends the run with exit(), and the engine's systems must not be torn
    /// down after the statics they hold on to (the game's own engine ends before main
    /// returns). A pointer in a static is not a leak to LeakSanitizer.
    static FuzzGame& instance() {
        static bool quiet = [] {
            Log::clearSinks();
            Log::addSink(std::make_shared<ForgetfulSink>());
            return true;
        }();
        (void)quiet;
        static FuzzGame* game = new FuzzGame;
        return *game;
    }

    /// A fresh store and host for the next input, as after a reinstall.
    void reset() {
        Log::resetOnce();
        engine.prefs().deleteAll();
        AdBridge::install(engine, std::make_shared<ScriptedHost>(engine));
    }

    /// Loads a scene as the game does: at the end of a frame.
    bool load(int buildIndex) {
        const bool ok = engine.scenes().loadScene(buildIndex);
        engine.endOfFrame();
        return ok;
    }
    bool load(const std::string& name) {
        const bool ok = engine.scenes().loadScene(name);
        engine.endOfFrame();
        return ok;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }

    /// Runs `op(arg)` on the first live component of `type`, when there is one with that operation.
    void call(std::string_view type, const std::string& op, const std::string& arg = {}) {
        Component* c = engine.findComponent(type);
        if (c && c->type() && c->type()->op(op)) c->call(op, arg);
    }
};

}  // namespace cf::fuzz
