/*
 * Subscribes a given ad request to the controls that exist when hookControls runs. The component
 * does this once from start with the tap-anywhere ad, while other callers can pass their own
 * request and a filter.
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

void ShowADOnAnyWhere::hookControls(Engine& engine, void (*ad)(Engine&),
                                    const std::function<bool(const GameObject*)>& skip) {
    // The controls belong to `engine`, which therefore outlives their listeners.
    Engine* e = &engine;
    for (GameObject* o : engine.allObjects()) {
        // The filter is consulted only during this pass, not at the click, so later changes to
        // what it picks have no effect on hooked controls.
        if (skip && skip(o)) continue;
        if (auto* b = o->getComponent<Button>()) b->onClick.subscribe([ad, e] { ad(*e); });
        if (auto* t = o->getComponent<Toggle>()) t->onValueChanged.subscribe([ad, e](bool) { ad(*e); });
    }
}

}  // namespace cf
