#pragma once
// Scenes for the ad triggers and widgets: an engine with the ad layer on a
// scripted host, a "btnManager" asset in memory, controls built in code and
// a scene loader whose scenes bring the controls a test names.
#include <map>
#include <string>
#include <vector>

#include "AdSceneSupport.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/ShowADManager.h"

namespace cf::test {

/// The JSON text of a "btnManager" asset whose entry i lists `lists[i]` (nine entries).
inline std::string btnManagerJson(const std::map<int, std::vector<std::string>>& lists) {
    std::string s = R"({"关闭Log": false, "打印按钮名字": true, "接口Log": false, "按钮列表": [)";
    for (int i = 0; i < kADTypeCount; ++i) {
        s += i ? ", " : "";
        s += R"({"name": ")" + std::string(adTypeName(static_cast<ADType>(i))) + R"(", "m_adType": )" +
             std::to_string(i) + R"(, "按钮列表": [)";
        if (auto it = lists.find(i); it != lists.end())
            for (size_t k = 0; k < it->second.size(); ++k) s += (k ? ", \"" : "\"") + it->second[k] + "\"";
        s += "]}";
    }
    return s + "]}";
}

/// Builds scenes whose objects are buttons named as listed for the scene (and, when asked,
/// the ad manager object), as staged objects the way content is loaded.
struct ButtonSceneLoader : SceneLoader {
    std::map<std::string, std::vector<std::string>> buttons;
    bool withManager = false;
    bool build(Engine& engine, Scene& scene, std::vector<GameObject*>& roots, std::string&) override {
        for (const std::string& name : buttons[scene.name]) {
            GameObject* o = engine.createStaged(name, nullptr, &scene);
            o->addComponent<Button>();
            roots.push_back(o);
        }
        if (withManager) {
            GameObject* o = engine.createStaged("Pirl_ADManager", nullptr, &scene);
            o->addComponent<PirlADManager>();
            o->addComponent<ShowADManager>();
            roots.push_back(o);
        }
        return true;
    }
};

struct TriggerScene : AdScene {
    ScriptedHost& host = scripted();
    std::shared_ptr<ButtonSceneLoader> loader = std::make_shared<ButtonSceneLoader>();
    Ref<GameObject> canvas;

    explicit TriggerScene(const std::map<int, std::vector<std::string>>& lists = {}) {
        Log::resetOnce();
        Resources::of(engine).setJsonAsset("btnManager", btnManagerJson(lists));
        engine.scenes().setLoader(loader);
        engine.scenes().setBuildList({"A", "B"});
    }

    /// The ad manager object, as the scenes carry it.
    GameObject* manager() {
        GameObject* o = engine.createObject("Pirl_ADManager");
        o->addComponent<PirlADManager>();
        o->addComponent<ShowADManager>();
        return o;
    }
    /// A control laid out on a screen-filling canvas, so the pointer can reach it.
    GameObject* control(const std::string& name, Vec2 pos = {0, 0}) {
        if (!canvas) {
            canvas = engine.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>();
        }
        GameObject* o = engine.createObject(name, canvas.get());
        auto* rect = o->addComponent<RectTransform>();
        rect->anchoredPosition = pos;
        rect->sizeDelta = {120, 60};
        o->addComponent<Image>();
        return o;
    }
    Button* button(const std::string& name, Vec2 pos = {0, 0}) { return control(name, pos)->addComponent<Button>(); }
    Toggle* toggle(const std::string& name) { return control(name)->addComponent<Toggle>(); }

    /// Presses and releases on `o` through the event system; false when the pointer cannot reach it.
    bool press(GameObject& o) {
        std::string why;
        const bool ok = UiSystem::install(engine).clickObject(o, &why);
        if (!ok) ADD_FAILURE() << o.name() << ": " << why;
        return ok;
    }
    /// Loads scene `name` as the game does (at the end of a frame).
    void load(const std::string& name) {
        engine.scenes().loadScene(name);
        engine.endOfFrame();
    }
    void holdKeys(std::initializer_list<const char*> keys) {
        Input& in = InputSystem::find(engine)->input();
        in.releaseAll();
        for (const char* k : keys) in.keyDown(k);
        frames(1);  // the keys show in the next frame's snapshot
    }

    /// The host methods asked for since the last call.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> out;
        for (const auto& c : host.calls()) out.push_back(c.method);
        host.clearCalls();
        return out;
    }
};

}  // namespace cf::test
