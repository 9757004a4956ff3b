#pragma once
// A video icon (the object's first child) shown or hidden on request:
// ShowVideoIcon(engine, true) shows the icon of every enabled PlayVideoIcon of
// that engine, false hides them. Hidden before its first frame.
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"

namespace cf {

class PlayVideoIcon : public Component {
    CF_COMPONENT(PlayVideoIcon)
public:
    using PlayerVideoIconEvent = Event<bool>;
    /// The icons of the enabled PlayVideoIcons of `engine` listen here.
    static PlayerVideoIconEvent& ShowPlayerVideoIcon(Engine& engine);

    /// The icon; the object's first child when not set.
    Ref<GameObject> _chi;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    /// Raises the ShowPlayerVideoIcon of `engine` with `type`; nothing happens while no icon listens.
    static void ShowVideoIcon(Engine& engine, bool type);
    /// Set-up when put on an object: names it "Pirl_PlayVideoIconManager", `_chi` := first child.
    void Reset();

    static void registerType();

private:
    GameObject* icon();
    PlayerVideoIconEvent::Id m_subscription = 0;
};

}  // namespace cf
