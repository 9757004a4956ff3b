#pragma once
// The game shell on the real engine: the shipped shell templates, a scene
// loader whose load takes as many frames as a test asks, a scripted host that
// records its calls, and a silent audio backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EngineSetup.h"
#include "engine/assets/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/adbridge/AdBridge.h"
#include "game/shell/Pirl_PausePanelManager.h"
#include "host/ScriptedHost.h"

namespace cf::test {

/// Builds an empty scene in `frames` steps of equal progress.
struct SlowLoader : SceneLoader {
    int frames = 1;
    bool build(Engine&, Scene&, std::vector<GameObject*>&, std::string&) override { return true; }
    std::unique_ptr<SceneBuild> beginBuild(Engine&, Scene&) override {
        struct Steps : SceneBuild {
            int total, done = 0;
            explicit Steps(int n) : total(n) {}
            bool step(double) override { return ++done >= total; }
            float progress() const override { return float(done) / float(total); }
            bool finish(std::vector<GameObject*>&, std::string&) override { return true; }
            void abandon() override {}
        };
        return std::make_unique<Steps>(frames);
    }
};

struct ShellScene {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    NullAudioBackend* audio = nullptr;
    std::shared_ptr<ScriptedHost> host;
    Content content{engine, CLASHFIELD_SOURCE_DIR "/content"};

    explicit ShellScene(std::shared_ptr<Preferences> prefs = nullptr) {
        registerAllComponents();
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        installSystems(engine, std::move(backend));
        engine.system<AudioSystem>()->clips().add({"battle_music", 24.f, ""});
        if (prefs) engine.setPrefs(std::move(prefs));
        host = std::make_shared<ScriptedHost>(engine);
        AdBridge::install(engine, host);
        Log::addSink(log);
    }
    ~ShellScene() { Log::removeSink(log); }

    /// A live copy of the shipped template `name` ("shell/Pirl_Canvas").
    GameObject* spawn(const std::string& name) {
        GameObject* tpl = content.templateNamed(name);
        EXPECT_NE(tpl, nullptr) << name;
        return tpl ? engine.instantiate(*tpl) : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    /// Frames until `s` seconds of real time have passed.
    void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
    bool click(GameObject& o, std::string* why = nullptr) { return UiSystem::find(engine)->clickObject(o, why); }
    GameObject* find(const std::string& path) {
        for (GameObject* r : engine.roots())
            if (r->isLive()) {
                if (r->name() == path) return r;
                if (auto slash = path.find('/'); slash != std::string::npos && r->name() == path.substr(0, slash))
                    if (GameObject* g = r->findChild(path.substr(slash + 1))) return g;
            }
        return nullptr;
    }
};

}  // namespace cf::test
