#pragma once
// Front-end screens built in code on the real engine: a menu with its panels,
// labels, slider and lock badge; stand-ins for the ad layer and the browser
// opener that record what they are asked; a scene loader that records which
// scene a load brought in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/PrefKeys.h"
#include "game/frontend/FrontendAds.h"
#include "game/frontend/FrontendComponents.h"
#include "game/frontend/LanguageChanger.h"
#include "game/frontend/Menu.h"
#include "game/frontend/UrlOpener.h"

namespace cf::test {

/// Keeps the reward actions it is handed, so a test decides when (or whether) the host rewards.
struct RecordingAds : FrontendAds {
    std::vector<std::function<void()>> pendingRewards;
    int exits = 0;
    void showVideo(std::function<void()> onWatched) override { pendingRewards.push_back(std::move(onWatched)); }
    void exitGame() override { ++exits; }
};

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool succeeds = true;  ///< false: as on a machine without a browser
    bool open(const std::string& url) override {
        opened.push_back(url);
        return succeeds;
    }
};

/// Records the name of every scene a load brings in; the scenes are empty.
struct RecordingLoader : SceneLoader {
    std::vector<std::string> loaded;
    bool build(Engine&, Scene& scene, std::vector<GameObject*>&, std::string&) override {
        loaded.push_back(scene.name);
        return true;
    }
};

struct FrontendScene {
    Engine engine;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    NullAudioBackend* audio = nullptr;
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
    Ref<GameObject> canvas;  // made again after a load has unloaded it

    FrontendScene() {
        Log::resetOnce();
        registerAllComponents();
        registerFrontendComponents();
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        installSystems(engine, std::move(backend));
        engine.system<AudioSystem>()->clips().add({"purchase", 0.4f, ""});
        engine.scenes().setLoader(loader);
        engine.scenes().setBuildList({"Menu", "Battle", "Splash"});
        Log::addSink(log);
        FrontendAds::install(engine, ads);
        UrlOpener::install(engine, opener);
    }
    ~FrontendScene() { Log::removeSink(log); }

    GameObject* object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        if (!canvas) {
            canvas = engine.createObject("Canvas");
            canvas->addComponent<Canvas>();
        }
        GameObject* o = engine.createObject(name, parent ? parent : canvas.get());
        o->setActive(active);
        return o;
    }
    Text* label(const std::string& name, const std::string& text) {
        Text* t = object(name)->addComponent<Text>();
        t->text = text;
        return t;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    /// Runs the end of the frame, where a requested load happens; returns the scenes loaded so far.
    const std::vector<std::string>& loadsAfterFrameEnd() {
        engine.endOfFrame();
        return loader->loaded;
    }
};

/// A menu with every reference set. Prefs written before `build` are what the menu finds.
struct MenuScene : FrontendScene {
    Menu* menu = nullptr;
    GameObject *loading = nullptr, *settings = nullptr, *warriors = nullptr, *rate = nullptr, *promo = nullptr;
    GameObject *askWithdraw = nullptr, *withdrawBtn = nullptr, *recharge = nullptr, *lockBadge = nullptr;
    Slider* slider = nullptr;
    Text* gems = nullptr;

    /// `badgeLaidOut` is the lock badge's active flag as laid out.
    void build(bool badgeLaidOut = true) {
        loading = object("LoadingScreen", false);
        settings = object("SettingsPanel", false);
        GameObject* sliderObject = object("VolumeSlider", true, settings);
        sliderObject->addComponent<RectTransform>();
        sliderObject->addComponent<Image>();
        slider = sliderObject->addComponent<Slider>();
        slider->setValueWithoutNotify(1.f);
        warriors = object("WarriorsPanel", false);
        rate = object("RatePopUp");
        rate->addComponent<Animator>()->stateNames = {"idle", "goaway"};
        promo = object("Promo");
        promo->addComponent<Animator>()->stateNames = {"idle", "goaway"};
        askWithdraw = object("AskOfWithdraw", false);
        withdrawBtn = object("WithdrawBtn", true, settings);
        recharge = object("RechargePanel", false);
        lockBadge = object("LockImg", badgeLaidOut);
        gems = label("Gems", "");

        GameObject* m = engine.createStaged("Menu");
        m->addComponent<AudioSource>()->playOnAwake = false;
        menu = m->addComponent<Menu>();
        menu->loadingScreen = loading;
        menu->settingsPanel = settings;
        menu->slider = slider;
        menu->warriorsPanel = warriors;
        menu->ratePopUup = rate;
        menu->askOfWithdraw = askWithdraw;
        menu->withdrawbtn = withdrawBtn;
        menu->gems = gems;
        menu->purchaseFx = "purchase";
        menu->gamePromo = promo;
        menu->LockImg = lockBadge->addComponent<Image>();
        menu->rechargePanel = recharge;
        // The slider calls SoundSlider on every change, as the menu scene wires it.
        slider->persistentCalls.targets = {Ref<GameObject>(m)};
        slider->persistentCalls.calls = {"Menu.SoundSlider"};
        slider->persistentCalls.args = {""};
        engine.commit(*m);
    }
    Preferences& prefs() { return engine.prefs(); }
};

struct MenuFixture : testing::Test, MenuScene {};

}  // namespace cf::test
