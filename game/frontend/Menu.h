#pragma once
// The main menu's controller: starts a battle in one of the two modes, shows
// the diamonds and sells potions for them, opens the settings and warriors
// panels, switches the language, offers the consent withdrawal, dismisses the
// rate pop-up and the promotion banner, asks the host to exit, and keeps the
// sandbox locked until a rewarded video unlocks it for good.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace cf {

/// The engine's live menu (the latest created) is found with engine.single<Menu>().
class Menu : public Component {
    CF_COMPONENT(Menu)
public:
    /// Diamonds one potion purchase costs.
    static constexpr int kPotionPrice = 150;
    /// Diamonds a first run (or a run after "lock") starts with.
    static constexpr int kFirstRunDiamonds = 150;
    /// "unlock" values: the sandbox locked, and what the video reward stores.
    static constexpr int kSandboxLocked = 10;
    static constexpr int kSandboxUnlocked = 100;

    Ref<GameObject> loadingScreen;
    Ref<GameObject> settingsPanel;
    Ref<Slider> slider;
    Ref<GameObject> warriorsPanel;
    Ref<GameObject> ratePopUup;
    Ref<GameObject> askOfWithdraw;
    Ref<GameObject> withdrawbtn;
    Ref<Text> gems;
    int diamonds = 0;
    std::string purchaseFx;
    Ref<GameObject> gamePromo;
    Ref<Image> LockImg;
    bool unlock = false;
    Ref<GameObject> rechargePanel;

    void describe(Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Runs the menu command `name` (see the command table in Menu.cpp); other strings do nothing.
    void BtnPressed(const std::string& name);
    /// Asks for the rewarded video that unlocks the sandbox.
    void UnlockPattern();
    /// The sandbox video's reward: unlocks the sandbox now and in every later run.
    void UnlockPatterncallBack();
    /// Closes the unlock panel.
    void Unlock();
    /// Applies the slider's value (0..1) to the global listener volume.
    void SoundSlider();

    /// Registers the type and its operations callable by name.
    static void registerType();

private:
    void buyPotion(const char* key, int amount);
    void showDiamonds();
};

}  // namespace cf
