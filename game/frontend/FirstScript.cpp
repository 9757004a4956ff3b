#include "game/frontend/FirstScript.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"
#include "game/frontend/UrlOpener.h"

namespace cf {

namespace {
// The build index of the main menu.
constexpr int kMenuScene = 0;
}  // namespace

void FirstScript::describe(Fields& f) {
    f("IsOn", IsOn);
    f("play", play);
    f("policyAddress", policyAddress);
}

void FirstScript::registerType() {
    ComponentRegistry::global()
        .add<FirstScript>()
        .op("PlayClick", &FirstScript::PlayClick)
        .op("Privace", &FirstScript::Privace);
}

void FirstScript::update() {
    if (!IsOn || !play) {
        Log::once("FirstScript.refs." + gameObject().name(),
                  "FirstScript on '" + gameObject().name() + "': the check box or the play button is not set");
        return;
    }
    play->setInteractable(IsOn->isOn());
}

void FirstScript::PlayClick() {
    engine().prefs().setInt(keys::kAgreementPassed, 1);
    engine().scenes().loadScene(kMenuScene);
}

void FirstScript::Privace() {
    if (!UrlOpener::isWebAddress(policyAddress)) {
        // The address itself is not echoed: it may hold control characters.
        Log::info("FirstScript: the privacy-policy address is not an http or https address; not opened");
        return;
    }
    Log::info("FirstScript: opening the privacy policy " + policyAddress);
    UrlOpener::current().open(policyAddress);
}

}  // namespace cf
