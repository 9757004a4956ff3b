/*
 * Hooks the game-operation ad onto the scene's controls, sparing a white list. Controls found
 * under the roots join the hand-filled entries at start, and the finished list becomes the skip
 * test for ShowADOnAnyWhere::hookControls.
 */
#include "game/adbridge/ShowADOnPlay.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/adbridge/PirlADManager.h"
#include "game/adbridge/ShowADOnAnyWhere.h"
#include "game/adbridge/Pirl_KuoZhan.h"

namespace cf {

void ShowADOnPlay::registerType() { ComponentRegistry::global().add<ShowADOnPlay>().op("Reset", &ShowADOnPlay::Reset); }

void ShowADOnPlay::describe(Fields& f) {
    f("_useWhiteList", _useWhiteList);
    f("_whiteListRoot", _whiteListRoot);
    f("_whiteList", _whiteList);
}

void ShowADOnPlay::Reset() {
    Pirl_KuoZhan::Zero(transform());
    gameObject().setName("ShowADOnPlay");
}

void ShowADOnPlay::start() {
    // Turning the flag off ignores only the roots; objects already in _whiteList are still spared.
    if (_useWhiteList) {
        for (const auto& root : _whiteListRoot) {
            if (!root) continue;
            std::vector<Button*> buttons;
            std::vector<Toggle*> toggles;
            root->getComponentsInChildren(buttons);
            root->getComponentsInChildren(toggles);
            // The objects are stored rather than the controls, because the skip test compares
            // objects. A duplicate entry only lengthens the search.
            for (Button* b : buttons) _whiteList.emplace_back(&b->gameObject());
            for (Toggle* t : toggles) _whiteList.emplace_back(&t->gameObject());
        }
    }
    auto whiteListed = [this](const GameObject* o) {
        return std::any_of(_whiteList.begin(), _whiteList.end(), [o](const Ref<GameObject>& w) { return w.get() == o; });
    };
    ShowADOnAnyWhere::hookControls(engine(), &PirlADManager::ShowADOnPlay, whiteListed);
}

}  // namespace cf
