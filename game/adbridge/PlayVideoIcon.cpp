/*
 * Switches an icon through a static event: ShowVideoIcon raises it and each enabled component sets
 * its own icon. The subscription lasts from onEnable to onDisable, so a disabled component misses
 * requests made meanwhile.
 */
#include "game/adbridge/PlayVideoIcon.h"

#include "engine/scene/ComponentRegistry.h"

namespace cf {

void PlayVideoIcon::registerType() { ComponentRegistry::global().add<PlayVideoIcon>().op("Reset", &PlayVideoIcon::Reset); }

void PlayVideoIcon::describe(Fields& f) { f("_chi", _chi); }

GameObject* PlayVideoIcon::icon() {
    // Looked up on first need and then kept; without children it stays null and the callers skip
    // the switch.
    if (!_chi) {
        auto children = gameObject().children();
        if (!children.empty()) _chi = children.front();
    }
    return _chi.get();
}

void PlayVideoIcon::onEnable() {
    m_subscription = ShowPlayerVideoIcon.subscribe([this](bool show) {
        if (GameObject* i = icon()) i->setActive(show);
    });
}

void PlayVideoIcon::onDisable() {
    ShowPlayerVideoIcon.unsubscribe(m_subscription);
    m_subscription = 0;
}

void PlayVideoIcon::start() {
    if (GameObject* i = icon()) i->setActive(false);
}

void PlayVideoIcon::ShowVideoIcon(bool type) { ShowPlayerVideoIcon.invoke(type); }

void PlayVideoIcon::Reset() {
    gameObject().setName("Pirl_PlayVideoIconManager");
    // Cleared first, because icon() keeps a reference that is already set.
    _chi = nullptr;
    icon();
}

}  // namespace cf
