/*
 * Fills the global component registry with the front end's types. Types that have a registerType()
 * bind their own operations there; the others are added directly, and of those only
 * LanguageChanger gets operations callable by name.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/frontend/FirstScript.h"
#include "game/frontend/GPRMPR.h"
#include "game/frontend/LanguageChanger.h"
#include "game/frontend/Menu.h"
#include "game/frontend/PrefCounter.h"
#include "game/frontend/SlideAway.h"
#include "game/frontend/moshisuo.h"

namespace cf {

void registerFrontendComponents() {
    Menu::registerType();
    GPRMPR::registerType();
    FirstScript::registerType();
    auto& r = ComponentRegistry::global();
    r.add<LanguageChanger>()
        .op("ChangeToRussian", &LanguageChanger::ChangeToRussian)
        .op("ChangeToEnglish", &LanguageChanger::ChangeToEnglish);
    r.add<moshisuo>();
    r.add<SlideAway>();
    r.add<PrefCounter>();
}

}  // namespace cf
