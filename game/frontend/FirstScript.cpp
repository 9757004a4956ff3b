/*
 * Runs the agreement screen: update() lets the play button be pressed only while the box is
 * ticked, PlayClick() records the agreement and loads the menu, and Privace() opens the policy
 * page. Both click handlers are registered by name as ops in registerType().
 */
#include "game/frontend/FirstScript.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"
#include "game/frontend/UrlOpener.h"
#include "game/screens/BilingualText.h"

namespace cf {

namespace {
// The build index of the main menu.
constexpr int kMenuScene = 0;
}  // namespace

void FirstScript::describe(Fields& f) {
    f("IsOn", IsOn);
    f("play", play);
    f("policyAddress", policyAddress);
    f("addressPanel", addressPanel);
    f("addressText", addressText);
    f("addressHeading", addressHeading);
}

void FirstScript::registerType() {
    ComponentRegistry::global()
        .add<FirstScript>()
        .op("PlayClick", &FirstScript::PlayClick)
        .op("Privace", &FirstScript::Privace);
}

void FirstScript::update() {
    if (!IsOn || !play) {
        // The key holds the object's name, so each wrongly set up object is logged once and not
        // every frame.
        Log::once("FirstScript.refs." + gameObject().name(),
                  "FirstScript on '" + gameObject().name() + "': the check box or the play button is not set");
        return;
    }
    play->setInteractable(IsOn->isOn());
}

void FirstScript::PlayClick() {
    // Stored before the load, so code in the next scene that reads the flag finds the agreement
    // passed.
    engine().prefs().setInt(keys::kAgreementPassed, 1);
    engine().scenes().loadScene(kMenuScene);
}

void FirstScript::Privace() {
    // Checked before the address reaches the log, the browser or the panel.
    if (!UrlOpener::isWebAddress(policyAddress)) {
        // The address itself is not echoed: it may hold control characters.
        Log::info("FirstScript: the privacy-policy address is not an http or https address; not opened");
        return;
    }
    Log::info("FirstScript: opening the privacy policy " + policyAddress);
    const bool opened = UrlOpener::of(engine()).open(policyAddress);
    // The panel is shown whether or not a browser opened, so the player can still read the
    // address; its heading and text are each optional.
    if (!addressPanel) return;
    const bool ru = russianChosen(engine());
    if (Text* h = addressHeading.get())
        h->text = opened ? (ru ? "Страница открывается в браузере:" : "The page opens in your browser:")
                         : (ru ? "Браузер не открылся. Адрес страницы:" : "No browser could be opened. The page is at:");
    if (Text* t = addressText.get()) t->text = policyAddress;
    addressPanel->setActive(true);
}

}  // namespace cf
