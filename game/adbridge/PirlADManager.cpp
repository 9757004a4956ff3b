/*
 * Turns the game's ad requests into named host calls. The ShowAD forms and the fixed-name wrappers
 * end in hostCall, which logs a failure, so callers get no result. Assigning to ShowVideo stores
 * the reward callback, creates a reward manager if there is none and tells the host which object
 * and method to answer. The component side keeps a single instance and holds the ad-button
 * configuration, taken from ShowADManager when that has already loaded it.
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
    // The default case serves the three-argument form, the longest that ShowAD offers.
    switch (argCount) {
        case 0: return "()没有实现";
        case 1: return "(String GameObjectName)没有实现";
        case 2: return "(String GameObjectName,String Method)没有实现";
        default: return "(String GameObjectName,String Method,String CallbackValue)没有实现";
    }
}

void hostCall(const std::string& name, std::vector<std::string> args) {
    // args is read again for the failure line, so it must not be moved into the call: a moved-from
    // list could report the wrong form.
    if (!AdBridge::callHost(name, args)) Log::info("接口：" + name + failureSuffix(args.size()));
}

}  // namespace

void PirlADManager::ShowAD(const std::string& ADName) { hostCall(ADName, {}); }
void PirlADManager::ShowAD(const std::string& ADName, const std::string& GameObjectName) {
    hostCall(ADName, {GameObjectName});
}
void PirlADManager::ShowAD(const std::string& ADName, const std::string& GameObjectName, const std::string& Method) {
    hostCall(ADName, {GameObjectName, Method});
}
void PirlADManager::ShowAD(const std::string& ADName, const std::string& GameObjectName, const std::string& Method,
                           const std::string& CallbackValue) {
    hostCall(ADName, {GameObjectName, Method, CallbackValue});
}

void PirlADManager::ShowADOnPlay() { ShowAD("ShowADOnPlay"); }
void PirlADManager::ShowADOnAnyWhere() { ShowAD("ShowADOnAnyWhere"); }
void PirlADManager::ShowADOnStart() { ShowAD("ShowADOnStart"); }
void PirlADManager::ShowADOnSetting() { ShowAD("ShowADOnSetting"); }
void PirlADManager::ShowADOnFinish() { ShowAD("ShowADOnFinish"); }
void PirlADManager::ShowADOnPause() { ShowAD("ShowADOnPause"); }
void PirlADManager::ShowADOnBack() { ShowAD("ShowADOnBack"); }
void PirlADManager::OstraExit() { ShowAD("OstraExit"); }
void PirlADManager::ShowTestNative() { ShowAD("ShowTestNative"); }
// The host knows this ad under a name that differs from the C++ one.
void PirlADManager::ShowTestTable() { ShowAD("ShowTestChaPing"); }
void PirlADManager::ShowOPPO() { ShowAD("ShowOPPO"); }
void PirlADManager::ShowVIVO() { ShowAD("ShowVIVO"); }
void PirlADManager::Show233() { ShowAD("Show233"); }
void PirlADManager::ShowSanXing() { ShowAD("ShowSanXing"); }

// Makes two independent calls; a failure of the first is logged and the second still goes out.
void PirlADManager::ShowOV() {
    ShowOPPO();
    ShowVIVO();
}

// Counts clicks in the preferences under Key, so different keys count separately. With clickNum 2
// and a stored 0, two clicks store 1 and 2; the third gives 3 > 2, stores 0 and asks both
// channels. Starting from 0, a clickNum of 0 or less asks on every click.
void PirlADManager::ShowOV(const std::string& Key, int clickNum) {
    AdBridge* bridge = AdBridge::current();
    if (!bridge) {
        Log::info("ShowOV " + Key + ": no engine is connected to the ad layer, the click is not counted");
        return;
    }
    Preferences& prefs = bridge->engine().prefs();
    // Counted in 64 bits: a stored count at the integer limit resets instead of overflowing.
    const std::int64_t count = std::int64_t(prefs.getInt(Key)) + 1;
    if (count > clickNum) {
        prefs.setInt(Key, 0);
        ShowOV();
    } else {
        // The cast loses nothing, because count is at most clickNum here and that is an int.
        prefs.setInt(Key, static_cast<int>(count));
    }
}

PirlADManager::ShowVideoProperty& PirlADManager::ShowVideoProperty::operator=(std::function<void()> action) {
    // Stored before the host is called, so that an answer arriving at once finds the callback. A
    // later assignment replaces a callback that is still stored.
    PirlRewardManager::rewardAction = std::move(action);
    if (!PirlRewardManager::instance) {
        if (AdBridge* bridge = AdBridge::current()) {
            GameObject* o = bridge->engine().createObject("New Game Object");
            if (auto* manager = o->addComponent<PirlRewardManager>(); manager->alive()) manager->Reset();
        } else {
            Log::info("ShowVideo: no engine is connected to the ad layer, so no reward manager can receive the answer");
        }
    }
    // The instance is read again because the block above may have created the manager. Without one
    // the request still goes out, under the fixed name.
    const std::string name = PirlRewardManager::instance ? PirlRewardManager::instance->gameObject().name()
                                                          : std::string("Pirl_RewardManager");
    ShowVideoAD(name, "RewardCallBack", "");
    return *this;
}

void PirlADManager::ShowVideoAD(const std::string& GameObjectName, const std::string& Method,
                                const std::string& CallbackValue) {
    ShowAD("ShowVideo", GameObjectName, Method, CallbackValue);
}

void PirlADManager::registerType() { ComponentRegistry::global().add<PirlADManager>().op("Reset", &PirlADManager::Reset); }

void PirlADManager::awake() {
    // A second manager destroys its own object and returns before it takes over _instance or
    // fetches the configuration.
    if (_instance && _instance != this) {
        engine().destroyImmediate(gameObject());
        return;
    }
    _instance = this;
    // The button-trigger manager on the same object may have loaded it first; one copy serves both.
    _ADList = ShowADManager::buttonConfigShared() ? ShowADManager::buttonConfigShared() : ADList::load(engine());
}

void PirlADManager::onDestroy() {
    // A duplicate stops here, so it neither clears the pointer nor drops the configuration the
    // live manager uses.
    if (_instance != this) return;
    _instance = nullptr;
    _ADList.reset();
}

void PirlADManager::Reset() {
    Log::info("广告管理器已就绪");
    // The check keeps a repeated set-up from adding a second button-trigger manager to the object.
    if (!gameObject().getComponent<ShowADManager>()) gameObject().addComponent<ShowADManager>();
}

}  // namespace cf
