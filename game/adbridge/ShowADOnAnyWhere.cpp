/*
 * Hooks an ad request onto the buttons and toggles that exist when the component starts. The scan
 * takes the request and an exception test as arguments, so ShowADOnPlay reuses it with another ad.
 */
#include "game/adbridge/ShowADOnAnyWhere.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

void ShowADOnAnyWhere::registerType() {
    ComponentRegistry::global().add<ShowADOnAnyWhere>().op("Reset", &ShowADOnAnyWhere::Reset);
}

void ShowADOnAnyWhere::Reset() {
    Pirl_KuoZhan::Zero(transform());
    gameObject().setName("ShowADOnAnyWhere");
}

void ShowADOnAnyWhere::start() { hookControls(engine(), &PirlADManager::ShowADOnAnyWhere); }

void ShowADOnAnyWhere::hookControls(Engine& engine, void (*ad)(), const std::function<bool(const GameObject*)>& skip) {
    for (GameObject* o : engine.allObjects()) {
        // The empty case is tested first, since calling an empty std::function throws.
        if (skip && skip(o)) continue;
        if (auto* b = o->getComponent<Button>()) b->onClick.subscribe([ad] { ad(); });
        // An object carrying both controls gets a listener on each.
        if (auto* t = o->getComponent<Toggle>()) t->onValueChanged.subscribe([ad](bool) { ad(); });
    }
}

}  // namespace cf
