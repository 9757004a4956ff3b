/*
 * Turns clicks on buttons and toggles into ad requests, chosen by the name of the clicked object.
 * A scene change leads through isNewScene to CreateListener, which hooks the controls; each hook
 * calls ClickEvent, which may first edit the configuration and then looks the name up in it. The
 * lists of collected controls exist so that a later refresh hooks just the new ones. The
 * configuration is shared by pointer with PirlADManager, and without a live manager the lookups
 * use an empty one.
 */
#include "game/adbridge/ShowADManager.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

namespace {

// The key pair that adds a control to each kind, in the kinds' order.
struct KeyPair {
    const char* first;
    const char* second;
};
constexpr KeyPair kAddKeys[kADTypeCount] = {{"a", "n"}, {"a", "o"}, {"a", "v"}, {"t", "n"}, {"t", "i"},
                                            {"t", "p"}, {"t", "v"}, {"h", "d"}, {"t", "c"}};
constexpr KeyPair kRemoveKeys{"t", "d"};

const ADList& config(const std::shared_ptr<ADList>& loaded) {
    static const ADList empty;  // no manager live: every list is empty
    return loaded ? *loaded : empty;
}

// A named null pointer, because buttonConfigShared returns a reference and needs an object that
// outlives the call.
const std::shared_ptr<ADList> kNoConfig;

}  // namespace

void ShowADManager::registerType() {
    ComponentRegistry::global()
        .add<ShowADManager>()
        .op("isNewScene", &ShowADManager::isNewScene)
        .op("RefreshBtnList_Con", &ShowADManager::RefreshBtnList_Con)
        .op("Reset", &ShowADManager::Reset);
}

ShowADManager* ShowADManager::_instance(const Engine& engine) { return engine.single<ShowADManager>(); }

const std::shared_ptr<ADList>& ShowADManager::buttonConfigShared(const Engine& engine) {
    const ShowADManager* live = engine.single<ShowADManager>();
    return live ? live->_ADList : kNoConfig;
}

void ShowADManager::awake() {
    if (!engine().claimSingle(*this)) {
        engine().destroyImmediate(gameObject());
        return;
    }
    // The dispatcher on the same object loaded the same asset already: share that copy, so
    // both see the held-key edits, and a broken asset is reported once.
    const PirlADManager* dispatcher = engine().single<PirlADManager>();
    _ADList = dispatcher && dispatcher->_ADList ? dispatcher->_ADList : ADList::load(engine());
    engine().dontDestroyOnLoad(gameObject());
    m_sceneLoaded = engine().sceneLoaded.subscribe([this](const Scene&) { isNewScene(); });
    isNewScene();
}

void ShowADManager::onDestroy() {
    // A second copy turned away in awake is destroyed too and ends up here; it owns neither the
    // subscription nor the slot, so it must leave both to the live manager.
    if (engine().single<ShowADManager>() != this) return;
    engine().sceneLoaded.unsubscribe(m_sceneLoaded);
    engine().releaseSingle(*this);
    _ADList.reset();
}

void ShowADManager::Reset() {
    Pirl_KuoZhan::Zero(transform());
    Log::info("按钮检测器已就绪");
    if (!gameObject().getComponent<PirlADManager>()) gameObject().addComponent<PirlADManager>();
    if (gameObject().name() != "Pirl_ADManager") gameObject().setName("Pirl_ADManager");
}

// Does nothing while the active scene is the one already collected. If the scene is still loading,
// the check calls itself again by its registered name after 0.5 s, until the scene is loaded or is
// no longer new.
void ShowADManager::isNewScene() {
    Log::info("检测场景加载是否完成");
    const Scene& active = engine().scenes().activeScene();
    if (&active == _thisScene) return;
    if (active.loaded) CreateListener();
    else invoke("isNewScene", 0.5);
}

void ShowADManager::CreateListener() {
    _allButton.clear();
    _allToggle.clear();
    const Scene& active = engine().scenes().activeScene();
    // Recorded so that further isNewScene calls for this scene return early instead of hooking its
    // controls again.
    _thisScene = &active;
    Log::info("新场景已加载，场景名字" + active.name);
    for (GameObject* o : engine().allObjects()) {
        if (auto* b = o->getComponent<Button>()) _allButton.emplace_back(b);
        if (auto* t = o->getComponent<Toggle>()) _allToggle.emplace_back(t);
    }
    for (auto& b : _allButton) hook(*b);
    for (auto& t : _allToggle) hook(*t);
}

void ShowADManager::hook(Button& button) {
    // The name is read at the click, so a control renamed at run time is looked up anew.
    button.onClick.subscribe([object = Ref<GameObject>(&button.gameObject())] {
        if (object) ClickEvent(object->engine(), object->name());
    });
}

// The new value is ignored: switching on and switching off both count as a click.
void ShowADManager::hook(Toggle& toggle) {
    toggle.onValueChanged.subscribe([object = Ref<GameObject>(&toggle.gameObject())](bool) {
        if (object) ClickEvent(object->engine(), object->name());
    });
}

// Without a live manager this only writes the log line.
void ShowADManager::RefreshBtnList(Engine& engine) {
    Log::info("更新列表");
    if (ShowADManager* live = engine.single<ShowADManager>()) live->invoke("RefreshBtnList_Con", 1.0);
}

void ShowADManager::RefreshBtnList_Con() {
    // Compares by address, not by name. A control hooked twice would run ClickEvent twice for one
    // click, so each newly hooked control also joins its list at once.
    auto known = [](const auto& list, const auto* control) {
        for (const auto& r : list)
            if (r.get() == control) return true;
        return false;
    };
    for (GameObject* o : engine().allObjects()) {
        if (auto* b = o->getComponent<Button>(); b && !known(_allButton, b)) {
            hook(*b);
            _allButton.emplace_back(b);
        }
        if (auto* t = o->getComponent<Toggle>(); t && !known(_allToggle, t)) {
            hook(*t);
            _allToggle.emplace_back(t);
        }
    }
}

// False when the engine has no input system. Other held keys don't matter, so pairs can overlap:
// A, T and N together satisfy both A+N and T+N.
bool ShowADManager::keysHeld(const char* key_1, const char* key_2) const {
    const InputSystem* input = InputSystem::find(engine());
    return input && input->input().keyHeld(key_1) && input->input().keyHeld(key_2);
}

void ShowADManager::AdAddBtn(const char* key_1, const char* key_2, ADType adType, const std::string& btn_name) {
    if (!_ADList || !keysHeld(key_1, key_2)) return;
    // The Contains test keeps a name from being entered twice in one kind.
    if (BtnList& entry = _ADList->entry(adType); !entry.Contains(btn_name)) entry.Add(btn_name);
}

void ShowADManager::AdRemoveBtn(const char* key_1, const char* key_2, const std::string& btn_name) {
    if (!_ADList || !keysHeld(key_1, key_2)) return;
    for (BtnList& entry : _ADList->按钮列表)
        if (entry.Contains(btn_name)) entry.Remove(btn_name);
}

bool ShowADManager::checkButton(const Engine& engine, ADType ad_type, const std::string& btn_name) {
    return config(buttonConfigShared(engine)).lists(ad_type, btn_name);
}

bool ShowADManager::checkButton(const Engine& engine, ADType ad_type, const std::string& btn_name,
                                const std::function<void()>& ADMethpd) {
    if (!checkButton(engine, ad_type, btn_name)) return false;
    if (ADMethpd) ADMethpd();
    return true;
}

// The edits come before the lookups, so a pair held during a click already affects that same
// click. Removal runs last and wins: with T, H and D held, H+D adds the name to kind 7 and T+D
// then takes it out of every kind.
void ShowADManager::ClickEvent(Engine& engine, const std::string& btn_name) {
    if (ShowADManager* live = engine.single<ShowADManager>()) {
        for (int i = 0; i < kADTypeCount; ++i)
            live->AdAddBtn(kAddKeys[i].first, kAddKeys[i].second, static_cast<ADType>(i), btn_name);
        live->AdRemoveBtn(kRemoveKeys.first, kRemoveKeys.second, btn_name);
    }

    // Each kind is tested on its own: a name listed in several kinds triggers each.
    Engine* e = &engine;
    checkButton(engine, ADType::OV都弹广告按钮, btn_name, [e] { PirlADManager::ShowOV(*e); });
    checkButton(engine, ADType::OPPO广告的按钮, btn_name, [e] { PirlADManager::ShowOPPO(*e); });
    checkButton(engine, ADType::VIVO广告的按钮, btn_name, [e] { PirlADManager::ShowVIVO(*e); });
    checkButton(engine, ADType::测试原生的按钮, btn_name, [e] { PirlADManager::ShowTestNative(*e); });
    checkButton(engine, ADType::测试插屏的按钮, btn_name, [e] { PirlADManager::ShowTestTable(*e); });
    checkButton(engine, ADType::更新列表的按钮, btn_name, [e] { RefreshBtnList(*e); });

    // Names listed for game operations get that ad; rewarded and no-ad names get nothing here. All
    // others fall through to the tap-anywhere ad, even if a test above matched: a name listed only
    // for OPPO asks for ShowOPPO and then for ShowADOnAnyWhere.
    if (checkButton(engine, ADType::游戏操作的按钮, btn_name)) PirlADManager::ShowADOnPlay(engine);
    else if (!checkButton(engine, ADType::激励广告的按钮, btn_name) && !checkButton(engine, ADType::不接广告的按钮, btn_name))
        PirlADManager::ShowADOnAnyWhere(engine);
}

}  // namespace cf
