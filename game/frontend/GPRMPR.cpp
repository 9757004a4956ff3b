/*
 * Shows the consent panel at awake while no answer is stored, and otherwise loads the stored one
 * into the answer field. Both buttons end in answered(), which keeps the store and the field in
 * step and hides the panel.
 */
#include "game/frontend/GPRMPR.h"

#include "engine/scene/Engine.h"
#include "game/battle/PrefKeys.h"

namespace cf {

void GPRMPR::describe(Fields& f) {
    f("answer", answer);
    f("askingPanel", askingPanel);
}

void GPRMPR::registerType() {
    ComponentRegistry::global().add<GPRMPR>().op("YesIAgree", &GPRMPR::YesIAgree).op("NoThanks", &GPRMPR::NoThanks);
}

void GPRMPR::awake() {
    engine().claimSingle(*this, true);  // the latest one is the live one
    Preferences& prefs = engine().prefs();
    // Until a button is pressed, the early return leaves the answer field as it was, false by
    // default.
    if (prefs.getInt(keys::kConsentAnswered) == 0) {
        if (askingPanel) askingPanel->setActive(true);
        return;
    }
    answer = prefs.getInt(keys::kConsent) == 1;
}

void GPRMPR::onDestroy() { engine().releaseSingle(*this); }

void GPRMPR::answered(bool given) {
    Preferences& prefs = engine().prefs();
    prefs.setInt(keys::kConsent, given ? 1 : 0);
    answer = given;
    prefs.setInt(keys::kConsentAnswered, 1);
    if (askingPanel) askingPanel->setActive(false);
}

void GPRMPR::YesIAgree() { answered(true); }
void GPRMPR::NoThanks() { answered(false); }

}  // namespace cf
