#pragma once
// Ties ads to the game's controls by their names: after every scene change it
// hooks a listener onto every button and toggle of the loaded scenes, and a
// click looks the control's name up in the ad button configuration
// ("btnManager", see ADList.h) to decide which ad to ask the dispatcher for.
// A control named nowhere asks for the tap-anywhere ad. Holding a key pair
// while clicking adds the control to a kind in the loaded configuration
// (A+N, A+O, A+V, T+N, T+I, T+P, T+V, H+D, T+C for kinds 0 to 8), T+D
// removes it from every kind.
//
// Sits with PirlADManager on the ad manager object "Pirl_ADManager" and keeps
// it across scene loads; one lives per engine, a second copy destroys its own
// object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "game/adbridge/ADList.h"

namespace cf {

class Button;
class Toggle;
struct Scene;

class ShowADManager : public Component {
    CF_COMPONENT(ShowADManager)
public:
    /// The live manager of `engine`, or null.
    static ShowADManager* _instance(const Engine& engine);
    static ShowADManager* ShowADOnAnyWhereInstance(const Engine& engine) { return _instance(engine); }

    /// The active scene at the last collection (null before the first).
    const Scene* _thisScene = nullptr;
    /// The buttons and toggles collected at the last scene change, in discovery order.
    std::vector<Ref<Button>> _allButton;
    std::vector<Ref<Toggle>> _allToggle;

    void awake() override;
    void onDestroy() override;

    /// The click check on `engine` for a control named `btn_name`: held-key list edits, then
    /// the kinds' ads, then the default ad (see the header comment).
    static void ClickEvent(Engine& engine, const std::string& btn_name);
    /// True when the entry of `ad_type` in the configuration of `engine` lists `btn_name`.
    static bool checkButton(const Engine& engine, ADType ad_type, const std::string& btn_name);
    /// As above, and runs `ADMethpd` (when set) if it does.
    static bool checkButton(const Engine& engine, ADType ad_type, const std::string& btn_name,
                            const std::function<void()>& ADMethpd);
    /// Logs "更新列表" and hooks, 1 s of game time later, the controls that appeared since.
    static void RefreshBtnList(Engine& engine);
    /// Hooks every button and toggle of the loaded scenes not collected yet.
    void RefreshBtnList_Con();

    /// Set-up when the component is put on an object: resets the transform, logs
    /// "按钮检测器已就绪", adds a PirlADManager if the object has none, names it "Pirl_ADManager".
    void Reset();

    /// The configuration loaded by the live manager of `engine`, or null while none is live.
    static const ADList* buttonConfig(const Engine& engine) { return buttonConfigShared(engine).get(); }
    static const std::shared_ptr<ADList>& buttonConfigShared(const Engine& engine);

    static void registerType();

private:
    void isNewScene();
    void CreateListener();
    void hook(Button& button);
    void hook(Toggle& toggle);
    void AdAddBtn(const char* key_1, const char* key_2, ADType adType, const std::string& btn_name);
    void AdRemoveBtn(const char* key_1, const char* key_2, const std::string& btn_name);
    bool keysHeld(const char* key_1, const char* key_2) const;

    // The button configuration, shared with the PirlADManager beside it.
    std::shared_ptr<ADList> _ADList;
    Event<const Scene&>::Id m_sceneLoaded = 0;
};

}  // namespace cf
