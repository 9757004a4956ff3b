/*
 * Switches a child object on and off through one boolean event held per engine. Each component
 * listens from onEnable to onDisable, and ShowVideoIcon reaches those listening at that moment, so
 * a request made earlier is not replayed to a component enabled later.
 */
#include "game/adbridge/PlayVideoIcon.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {
// The engine's icon switch.
struct VideoIconEvent : EngineSystem {
    explicit VideoIconEvent(Engine&) {}
    PlayVideoIcon::PlayerVideoIconEvent event;
};
}  // namespace

PlayVideoIcon::PlayerVideoIconEvent& PlayVideoIcon::ShowPlayerVideoIcon(Engine& engine) {
    return engine.ensureSystem<VideoIconEvent>().event;
}

void PlayVideoIcon::registerType() { ComponentRegistry::global().add<PlayVideoIcon>().op("Reset", &PlayVideoIcon::Reset); }

void PlayVideoIcon::describe(Fields& f) { f("_chi", _chi); }

// Looks the child up on first need and keeps it in _chi; without children it returns null, which
// the callers test.
GameObject* PlayVideoIcon::icon() {
    if (!_chi) {
        auto children = gameObject().children();
        if (!children.empty()) _chi = children.front();
    }
    return _chi.get();
}

void PlayVideoIcon::onEnable() {
    m_subscription = ShowPlayerVideoIcon(engine()).subscribe([this](bool show) {
        if (GameObject* i = icon()) i->setActive(show);
    });
}

void PlayVideoIcon::onDisable() {
    ShowPlayerVideoIcon(engine()).unsubscribe(m_subscription);
    m_subscription = 0;
}

void PlayVideoIcon::start() {
    if (GameObject* i = icon()) i->setActive(false);
}

void PlayVideoIcon::ShowVideoIcon(Engine& engine, bool type) { ShowPlayerVideoIcon(engine).invoke(type); }

void PlayVideoIcon::Reset() {
    gameObject().setName("Pirl_PlayVideoIconManager");
    // Cleared first, because icon() keeps a _chi that is already set.
    _chi = nullptr;
    icon();
}

}  // namespace cf
