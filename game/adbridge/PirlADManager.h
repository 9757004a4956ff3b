#pragma once
// The one door through which the game asks the host for advertisements: an
// operation for every ad moment, the click counter ShowOV, the host call itself
// (ShowAD in four forms) and the rewarded video. Every operation acts on the
// engine it is given, through that engine's ad bridge, and works whether or not
// a PirlADManager object is in its scene; a failing host call writes one line
// "接口：<name><signature>没有实现" and the caller goes on.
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
    static void ShowADOnPlay(Engine& engine);
    static void ShowADOnAnyWhere(Engine& engine);
    static void ShowADOnStart(Engine& engine);
    static void ShowADOnSetting(Engine& engine);
    static void ShowADOnFinish(Engine& engine);
    static void ShowADOnPause(Engine& engine);
    static void ShowADOnBack(Engine& engine);
    static void OstraExit(Engine& engine);
    static void ShowTestNative(Engine& engine);
    /// Asks the host for "ShowTestChaPing" (not "ShowTestTable").
    static void ShowTestTable(Engine& engine);
    static void ShowOPPO(Engine& engine);
    static void ShowVIVO(Engine& engine);
    static void Show233(Engine& engine);
    static void ShowSanXing(Engine& engine);

    /// ShowOPPO then ShowVIVO.
    static void ShowOV(Engine& engine);
    /// Counts calls in the engine's preferences store under `Key`; every (clickNum + 1)-th call
    /// resets the count and runs ShowOV(). The count survives restarts.
    /// [Limit: clickNum <= 0 fires every call]
    static void ShowOV(Engine& engine, const std::string& Key, int clickNum);

    /// The host call `ADName` with zero to three strings, passed in this order.
    static void ShowAD(Engine& engine, const std::string& ADName);
    static void ShowAD(Engine& engine, const std::string& ADName, const std::string& GameObjectName);
    static void ShowAD(Engine& engine, const std::string& ADName, const std::string& GameObjectName,
                       const std::string& Method);
    static void ShowAD(Engine& engine, const std::string& ADName, const std::string& GameObjectName,
                       const std::string& Method, const std::string& CallbackValue);

    /// The write-only property ShowVideo of an engine: `PirlADManager::ShowVideo(engine) = action;`
    /// makes `action` that engine's pending reward (replacing any earlier one) and asks its host
    /// for a rewarded video; the action runs once when the host reports the reward earned, on
    /// the main thread.
    struct ShowVideoProperty {
        Engine& engine;
        ShowVideoProperty& operator=(std::function<void()> action);
    };
    static ShowVideoProperty ShowVideo(Engine& engine) { return ShowVideoProperty{engine}; }

    /// The ad button configuration "btnManager", loaded when the instance is created (the
    /// dispatcher itself reads nothing from it); shared with the ShowADManager beside it.
    std::shared_ptr<ADList> _ADList;

    void awake() override;
    void onDestroy() override;
    /// Set-up when the component is put on an object: logs "广告管理器已就绪" and adds a
    /// ShowADManager if the object has none.
    void Reset();

    static void registerType();

    /// The live instance of `engine`, or null; a second copy removes its own object.
    static PirlADManager* instance(const Engine& engine);

private:
    static void ShowVideoAD(Engine& engine, const std::string& GameObjectName, const std::string& Method,
                            const std::string& CallbackValue);
};

}  // namespace cf
