/*
 * Runs the main menu from the preferences store: awake() brings the sandbox lock, volume, diamonds
 * and consent button in line with what is stored, filling in first-run values before reading them.
 * Buttons then arrive as strings in BtnPressed(), which maps them to commands that show panels,
 * write preferences or load the battle scene. The diamonds and unlock fields are working copies of
 * stored values, so code that changes one also writes its key. The sandbox unlock takes a longer
 * path, through a rewarded video and a callback that may outlive the menu.
 */
#include "game/frontend/Menu.h"

#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"
#include "game/frontend/FrontendAds.h"
#include "game/frontend/LanguageChanger.h"

namespace cf {

namespace {

// The build index of the battle scene.
constexpr int kBattleScene = 1;

enum class Command {
    Play, Custom, PromoOff, Withdraw, CancelWithdraw, Proceed, Settings, Rate, Dont, Back,
    Exit, Lock, UnlockMissions, Russian, English, Warriors, OffWarriors, Heal10, Kill10
};

// Built once on first use and shared by every menu. Strings match exactly, case-sensitive.
const std::unordered_map<std::string, Command>& commandMap() {
    static const std::unordered_map<std::string, Command> map{
        {"Play", Command::Play},
        {"Custom", Command::Custom},
        {"promooff", Command::PromoOff},
        {"Withdraw", Command::Withdraw},
        {"cancelWithdraw", Command::CancelWithdraw},
        {"proceed", Command::Proceed},
        {"Settings", Command::Settings},
        {"rate", Command::Rate},
        {"dont", Command::Dont},
        {"Back", Command::Back},
        {"Exit", Command::Exit},
        {"lock", Command::Lock},
        {"unlock", Command::UnlockMissions},
        {"rus", Command::Russian},
        {"eng", Command::English},
        {"war", Command::Warriors},
        {"offwar", Command::OffWarriors},
        {"heal10", Command::Heal10},
        {"kill10", Command::Kill10},
    };
    return map;
}

// An empty reference is skipped, so a scene may leave out a panel without breaking the command
// that shows it.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Plays the "goaway" state of the animator on `o`; a banner without one is a content fault.
void goAway(const Ref<GameObject>& o, const char* field) {
    if (!o) return;
    if (Animator* a = o->getComponent<Animator>()) {
        a->play("goaway");
        return;
    }
    Log::once(std::string("Menu.goaway.") + field, std::string("Menu: ") + field + " '" + o->name() +
                                                      "' has no Animator to play \"goaway\" on");
}

// May return null. The language commands store the choice before calling this, so a
// LanguageChanger that starts later still picks up Russian.
LanguageChanger* languageChanger(Engine& engine) {
    LanguageChanger* lc = engine.single<LanguageChanger>();
    if (!lc) Log::info("Menu: no LanguageChanger in the scene to switch the texts");
    return lc;
}

}  // namespace

void Menu::describe(Fields& f) {
    f("loadingScreen", loadingScreen);
    f("settingsPanel", settingsPanel);
    f("slider", slider);
    f("warriorsPanel", warriorsPanel);
    f("ratePopUup", ratePopUup);
    f("askOfWithdraw", askOfWithdraw);
    f("withdrawbtn", withdrawbtn);
    f("gems", gems);
    f("diamonds", diamonds);
    f("purchaseFx", purchaseFx);
    f("gamePromo", gamePromo);
    f("LockImg", LockImg);
    f("unlock", unlock);
    f("rechargePanel", rechargePanel);
}

void Menu::registerType() {
    ComponentRegistry::global()
        .add<Menu>()
        .op("BtnPressed", &Menu::BtnPressed)
        .op("UnlockPattern", &Menu::UnlockPattern)
        .op("UnlockPatterncallBack", &Menu::UnlockPatterncallBack)
        .op("Unlock", &Menu::Unlock)
        .op("SoundSlider", &Menu::SoundSlider);
}

void Menu::awake() {
    Preferences& prefs = engine().prefs();
    // Three cases: 0 means nothing is stored yet, 10 means locked, and any other value counts as
    // unlocked, including the 100 that the video reward writes.
    const int lock = prefs.getInt(keys::kSandboxLock);
    if (lock == 0) {
        // Absent: the sandbox starts locked; the badge stays as laid out.
        prefs.setInt(keys::kSandboxLock, kSandboxLocked);
    } else if (lock == kSandboxLocked) {
        if (LockImg) LockImg->gameObject().setActive(true);
        unlock = false;
    } else {
        if (LockImg) LockImg->gameObject().setActive(false);
        unlock = true;
    }

    engine().claimSingle(*this, true);  // the latest one is the live one

    // This must come before the volume and diamonds are read below, or a first run would show the
    // values of absent keys. The "lock" command erases the flag too, so the next menu grants the
    // 150 diamonds and full volume again.
    if (prefs.getInt(keys::kFirstTime) == 0) {
        prefs.setFloat(keys::kVolume, 1.0f);
        prefs.setInt(keys::kDiamonds, kFirstRunDiamonds);
        prefs.setInt(keys::kFirstTime, 1);
    }

    // Setting the value notifies the slider's calls, so SoundSlider applies a stored
    // volume that differs from the laid-out one.
    if (slider) slider->setValue(prefs.getFloat(keys::kVolume));

    diamonds = prefs.getInt(keys::kDiamonds);
    showDiamonds();

    // Time scale belongs to the engine, not to the scene, so a value set elsewhere is put back to
    // normal speed here.
    engine().time().setTimeScale(1.0);

    // Once the question is answered and consent stands at 0, by refusal or by an earlier
    // withdrawal, there is nothing left to withdraw. While it is unanswered the button stays as
    // laid out.
    if (prefs.getInt(keys::kConsent) == 0 && prefs.getInt(keys::kConsentAnswered) == 1) show(withdrawbtn, false);
}

void Menu::start() {
    // Adds 1 at each start of a menu, independently of the "rate" and "dont" commands.
    keys::addToStored(engine().prefs(), keys::kPlayerRated, 1);
}

void Menu::onDestroy() { engine().releaseSingle(*this); }

void Menu::showDiamonds() {
    if (gems) gems->text = std::to_string(diamonds);
}

void Menu::BtnPressed(const std::string& name) {
    const auto& map = commandMap();
    auto it = map.find(name);
    if (it == map.end()) {
        Log::info("Menu: no command \"" + name + "\"");
        return;
    }
    Preferences& prefs = engine().prefs();
    switch (it->second) {
        case Command::Play:
            show(loadingScreen, true);
            // Play stores 1 and Custom stores 0 under the same key. It is written before the load
            // is requested, so the battle scene finds the chosen mode.
            prefs.setInt(keys::kMissions, 1);
            engine().scenes().loadScene(kBattleScene);
            break;
        case Command::Custom:
            if (unlock) {
                prefs.setInt(keys::kMissions, 0);
                show(loadingScreen, true);
                engine().scenes().loadScene(kBattleScene);
            } else {
                // While locked, no mode is stored and no scene is loaded; the player gets the
                // panel that the video reward or Unlock() closes.
                show(rechargePanel, true);
            }
            break;
        case Command::PromoOff: goAway(gamePromo, "gamePromo"); break;
        case Command::Withdraw: show(askOfWithdraw, true); break;
        case Command::CancelWithdraw: show(askOfWithdraw, false); break;
        case Command::Proceed:
            show(askOfWithdraw, false);
            // The answered flag is left alone, so withdrawing does not bring the consent question
            // back on the next run.
            prefs.setInt(keys::kConsent, 0);
            break;
        case Command::Settings: show(settingsPanel, true); break;
        case Command::Rate: show(ratePopUup, false); break;
        case Command::Dont: goAway(ratePopUup, "ratePopUup"); break;
        case Command::Back:
            show(settingsPanel, false);
            // Moving the slider only changes the sound through SoundSlider(); the volume is stored
            // here, when the settings are closed.
            if (slider) prefs.setFloat(keys::kVolume, slider->value());
            break;
        case Command::Exit: FrontendAds::of(engine()).exitGame(); break;
        case Command::Lock:
            // Everything the game keeps; the menu on screen changes at the next scene load.
            prefs.deleteAll();
            break;
        case Command::UnlockMissions: prefs.setInt(keys::kCurrentMission, 11); break;
        case Command::Russian:
            prefs.setInt(keys::kRus, 1);
            if (LanguageChanger* lc = languageChanger(engine())) lc->ChangeToRussian();
            break;
        case Command::English:
            prefs.setInt(keys::kRus, 0);
            if (LanguageChanger* lc = languageChanger(engine())) lc->ChangeToEnglish();
            break;
        case Command::Warriors: show(warriorsPanel, true); break;
        case Command::OffWarriors: show(warriorsPanel, false); break;
        // Both purchases cost the same 150 diamonds, but this one adds 1 to its count while the
        // next adds 3 to its own.
        case Command::Heal10: buyPotion(keys::kHeal, 1); break;
        case Command::Kill10: buyPotion(keys::kKillOne, 3); break;
    }
}

void Menu::buyPotion(const char* key, int amount) {
    // Having exactly the price is enough: 150 diamonds buy one potion and leave 0, and a second
    // press returns here with nothing changed.
    if (diamonds < kPotionPrice) return;
    diamonds -= kPotionPrice;
    Preferences& prefs = engine().prefs();
    keys::addToStored(prefs, key, amount);
    prefs.setInt(keys::kDiamonds, diamonds);
    // The potion and the new balance are already stored at this point, so a missing sound source
    // costs only the sound.
    if (AudioSource* source = gameObject().getComponent<AudioSource>()) {
        source->playOneShot(purchaseFx);
    } else {
        Log::once("Menu.audio." + gameObject().name(), "Menu on '" + gameObject().name() +
                                                           "': no AudioSource to play the purchase sound on");
    }
    showDiamonds();
}

void Menu::UnlockPattern() {
    // The reward may arrive after the player has left the menu: the unlock is then
    // still stored, since the video was watched, and only the live menu is updated.
    Ref<Menu> self(this);
    // The callback cannot reach the engine through a menu that is gone, so it carries this
    // pointer; the engine must still exist when the reward arrives.
    Engine* eng = &engine();
    FrontendAds::of(engine()).showVideo([self, eng] {
        if (Menu* m = self.get()) {
            m->UnlockPatterncallBack();
        } else {
            eng->prefs().setInt(keys::kSandboxLock, kSandboxUnlocked);
        }
    });
}

void Menu::UnlockPatterncallBack() {
    unlock = true;
    if (LockImg) LockImg->gameObject().setActive(false);
    show(rechargePanel, false);
    // The stored 100 sends later awake() calls to the unlocked branch. Running this twice changes
    // nothing further.
    engine().prefs().setInt(keys::kSandboxLock, kSandboxUnlocked);
}

// Only closes the panel; the unlock flag and the stored lock keep their values.
void Menu::Unlock() { show(rechargePanel, false); }

void Menu::SoundSlider() {
    if (!slider) {
        Log::once("Menu.slider." + gameObject().name(), "Menu on '" + gameObject().name() + "': no volume slider");
        return;
    }
    AudioListener::setVolume(engine(), slider->value());
}

}  // namespace cf
