/*
 * Funnels the game's ad requests into one host call that logs a failure and returns normally. The
 * static operations need just an engine, so they work without a component in the scene. A rewarded
 * video also involves PirlRewardManager, which holds the pending action and whose object is named
 * to the host as the receiver of the result. The component itself is a single instance per engine
 * that holds the shared button configuration.
 */
#include "game/adbridge/PirlADManager.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/adbridge/ADList.h"
#include "game/adbridge/AdBridge.h"
#include "game/adbridge/ShowADManager.h"
#include "game/adbridge/PirlRewardManager.h"

namespace cf {

namespace {

// The signature part of the failure line names the form of ShowAD that was used.
const char* failureSuffix(size_t argCount) {
    // Keyed by the number of arguments; the default case serves the three-string form, the longest
    // one ShowAD offers.
    switch (argCount) {
        case 0: return "()没有实现";
        case 1: return "(String GameObjectName)没有实现";
        case 2: return "(String GameObjectName,String Method)没有实现";
        default: return "(String GameObjectName,String Method,String CallbackValue)没有实现";
    }
}

void hostCall(Engine& engine, const std::string& name, std::vector<std::string> args) {
    // The arguments are not moved into the call, because their count is still needed for the
    // failure line.
    if (!AdBridge::callHost(engine, name, args)) Log::info("接口：" + name + failureSuffix(args.size()));
}

}  // namespace

void PirlADManager::ShowAD(Engine& engine, const std::string& ADName) { hostCall(engine, ADName, {}); }
void PirlADManager::ShowAD(Engine& engine, const std::string& ADName, const std::string& GameObjectName) {
    hostCall(engine, ADName, {GameObjectName});
}
void PirlADManager::ShowAD(Engine& engine, const std::string& ADName, const std::string& GameObjectName,
                           const std::string& Method) {
    hostCall(engine, ADName, {GameObjectName, Method});
}
void PirlADManager::ShowAD(Engine& engine, const std::string& ADName, const std::string& GameObjectName,
                           const std::string& Method, const std::string& CallbackValue) {
    hostCall(engine, ADName, {GameObjectName, Method, CallbackValue});
}

void PirlADManager::ShowADOnPlay(Engine& e) { ShowAD(e, "ShowADOnPlay"); }
void PirlADManager::ShowADOnAnyWhere(Engine& e) { ShowAD(e, "ShowADOnAnyWhere"); }
void PirlADManager::ShowADOnStart(Engine& e) { ShowAD(e, "ShowADOnStart"); }
void PirlADManager::ShowADOnSetting(Engine& e) { ShowAD(e, "ShowADOnSetting"); }
void PirlADManager::ShowADOnFinish(Engine& e) { ShowAD(e, "ShowADOnFinish"); }
void PirlADManager::ShowADOnPause(Engine& e) { ShowAD(e, "ShowADOnPause"); }
void PirlADManager::ShowADOnBack(Engine& e) { ShowAD(e, "ShowADOnBack"); }
void PirlADManager::OstraExit(Engine& e) { ShowAD(e, "OstraExit"); }
void PirlADManager::ShowTestNative(Engine& e) { ShowAD(e, "ShowTestNative"); }
void PirlADManager::ShowTestTable(Engine& e) { ShowAD(e, "ShowTestChaPing"); }
void PirlADManager::ShowOPPO(Engine& e) { ShowAD(e, "ShowOPPO"); }
void PirlADManager::ShowVIVO(Engine& e) { ShowAD(e, "ShowVIVO"); }
void PirlADManager::Show233(Engine& e) { ShowAD(e, "Show233"); }
void PirlADManager::ShowSanXing(Engine& e) { ShowAD(e, "ShowSanXing"); }

// The two requests are independent: a failure of the first is logged and the second is still sent.
void PirlADManager::ShowOV(Engine& engine) {
    ShowOPPO(engine);
    ShowVIVO(engine);
}

// With clickNum 2, calls 1 and 2 store 1 and 2; the third reaches 3 > 2, stores 0 and shows the
// ads. Callers that use the same Key share one count.
void PirlADManager::ShowOV(Engine& engine, const std::string& Key, int clickNum) {
    Preferences& prefs = engine.prefs();
    // Counted in 64 bits: a stored count at the integer limit resets instead of overflowing.
    const std::int64_t count = std::int64_t(prefs.getInt(Key)) + 1;
    if (count > clickNum) {
        // The count is reset before the ads are requested, so a failed host call still starts a
        // new round.
        prefs.setInt(Key, 0);
        ShowOV(engine);
    } else {
        // The count is at most clickNum here, so it fits back into an int.
        prefs.setInt(Key, static_cast<int>(count));
    }
}

PirlADManager::ShowVideoProperty& PirlADManager::ShowVideoProperty::operator=(std::function<void()> action) {
    // The action is stored before the host is asked, so it is already in place if the answer comes
    // during the call. A second assignment before the reward replaces the first action.
    PirlRewardManager::rewardAction(engine) = std::move(action);
    // The receiver is created on demand, since the host needs an object to report to; later videos
    // reuse it.
    if (!engine.single<PirlRewardManager>()) {
        GameObject* o = engine.createObject("New Game Object");
        // Reset runs only if the component is still alive after being added.
        if (auto* manager = o->addComponent<PirlRewardManager>(); manager->alive()) manager->Reset();
    }
    // Looked up again instead of reusing the local pointer, so the host gets the name of the
    // registered instance, whether it was just created or existed before. The fixed name is used
    // when none is registered.
    const PirlRewardManager* manager = engine.single<PirlRewardManager>();
    const std::string name = manager ? manager->gameObject().name() : std::string("Pirl_RewardManager");
    ShowVideoAD(engine, name, "RewardCallBack", "");
    return *this;
}

void PirlADManager::ShowVideoAD(Engine& engine, const std::string& GameObjectName, const std::string& Method,
                                const std::string& CallbackValue) {
    ShowAD(engine, "ShowVideo", GameObjectName, Method, CallbackValue);
}

PirlADManager* PirlADManager::instance(const Engine& engine) { return engine.single<PirlADManager>(); }

void PirlADManager::registerType() { ComponentRegistry::global().add<PirlADManager>().op("Reset", &PirlADManager::Reset); }

void PirlADManager::awake() {
    // The first instance to claim the engine stays. A later one destroys its whole object, not
    // just this component, and must return at once because it no longer exists as a usable
    // component.
    if (!engine().claimSingle(*this)) {
        engine().destroyImmediate(gameObject());
        return;
    }
    // The button-trigger manager on the same object may have loaded it first; one copy serves both.
    const std::shared_ptr<ADList>& loaded = ShowADManager::buttonConfigShared(engine());
    // Both managers hold the list through a shared_ptr, so it lives until the last holder lets go.
    _ADList = loaded ? loaded : ADList::load(engine());
}

void PirlADManager::onDestroy() {
    // A rejected duplicate also ends up here; without this test it would release the claim of the
    // instance that stays.
    if (engine().single<PirlADManager>() != this) return;
    engine().releaseSingle(*this);
    _ADList.reset();
}

void PirlADManager::Reset() {
    Log::info("广告管理器已就绪");
    // The check keeps a repeated Reset from adding a second ShowADManager.
    if (!gameObject().getComponent<ShowADManager>()) gameObject().addComponent<ShowADManager>();
}

}  // namespace cf
