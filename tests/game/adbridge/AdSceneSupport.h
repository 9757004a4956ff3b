#pragma once
// An engine with the game's components and systems, a captured log and the ad
// layer connected to a host of the test's choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/adbridge/AdBridge.h"
#include "host/NoHost.h"
#include "host/ScriptedHost.h"

namespace cf::test {

struct AdScene {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();

    explicit AdScene(std::shared_ptr<Preferences> prefs = nullptr) {
        registerAllComponents();
        installSystems(engine);
        if (prefs) engine.setPrefs(std::move(prefs));
        Log::addSink(log);
    }
    ~AdScene() { Log::removeSink(log); }

    ScriptedHost& scripted() {
        auto host = std::make_shared<ScriptedHost>(engine);
        AdBridge::install(engine, host);
        return *host;
    }
    void noHost() { AdBridge::install(engine, std::make_shared<NoHost>()); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    /// The lines logged since `mark` (a count of lines from lineCount()).
    std::vector<std::string> linesSince(size_t mark) const {
        auto all = log->lines();
        return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
    }
    size_t lineCount() const { return log->lines().size(); }
};

}  // namespace cf::test
