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

void ShowADOnAnyWhere::start() {
    for (GameObject* o : engine().allObjects()) {
        if (auto* b = o->getComponent<Button>()) b->onClick.subscribe([] { PirlADManager::ShowADOnAnyWhere(); });
        if (auto* t = o->getComponent<Toggle>())
            t->onValueChanged.subscribe([](bool) { PirlADManager::ShowADOnAnyWhere(); });
    }
}

}  // namespace cf
