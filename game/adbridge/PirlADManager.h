#pragma once
// The one door through which the game asks the host for advertisements: a
// static operation for every ad moment, the click counter ShowOV, the host
// call itself (ShowAD in four forms) and the rewarded video. Every operation is
// static and works whether or not a PirlADManager object is in the scene; a
// failing host call writes one line "接口：<name><signature>没有实现" and the
// caller goes on.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace cf {

class ADList;

class PirlADManager : public Component {
    CF_COMPONENT(PirlADManager)
public:
    // Ad moments: each is one host call of the same name without arguments.
    static void ShowADOnPlay();
    static void ShowADOnAnyWhere();
    static void ShowADOnStart();
    static void ShowADOnSetting();
    static void ShowADOnFinish();
    static void ShowADOnPause();
    static void ShowADOnBack();
    static void OstraExit();
    static void ShowTestNative();
    /// Asks the host for "ShowTestChaPing" (not "ShowTestTable").
    static void ShowTestTable();
    static void ShowOPPO();
    static void ShowVIVO();
    static void Show233();
    static void ShowSanXing();

    /// ShowOPPO then ShowVIVO.
    static void ShowOV();
    /// Counts calls in the preferences store under `Key`; every (clickNum + 1)-th call resets the
    /// count and runs ShowOV(). The count survives restarts. [Limit: clickNum <= 0 fires every call]
    static void ShowOV(const std::string& Key, int clickNum);

    /// The host call `ADName` with zero to three strings, passed in this order.
    static void ShowAD(const std::string& ADName);
    static void ShowAD(const std::string& ADName, const std::string& GameObjectName);
    static void ShowAD(const std::string& ADName, const std::string& GameObjectName, const std::string& Method);
    static void ShowAD(const std::string& ADName, const std::string& GameObjectName, const std::string& Method,
                       const std::string& CallbackValue);

    /// The write-only property ShowVideo: `PirlADManager::ShowVideo = action;` makes `action` the
    /// pending reward (replacing any earlier one) and asks the host for a rewarded video; the
    /// action runs once when the host reports the reward earned, on the main thread.
    struct ShowVideoProperty {
        ShowVideoProperty& operator=(std::function<void()> action);
    };
    static inline ShowVideoProperty ShowVideo;

    /// The ad button configuration "btnManager", loaded when the instance is created (the
    /// dispatcher itself reads nothing from it); null while no instance is live.
    static inline std::shared_ptr<ADList> _ADList;

    void awake() override;
    void onDestroy() override;
    /// Set-up when the component is put on an object: logs "广告管理器已就绪" and adds a
    /// ShowADManager if the object has none.
    void Reset();

    static void registerType();

    /// The live instance, or null.
    static PirlADManager* instance() { return _instance; }

private:
    static void ShowVideoAD(const std::string& GameObjectName, const std::string& Method,
                            const std::string& CallbackValue);
    static inline PirlADManager* _instance = nullptr;
};

}  // namespace cf
