#pragma once
// Runs an action when the pointer goes down on the control (button, toggle...)
// of an object: what the ad layer's press-driven components listen to.
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace cf {

class GameObject;
class Selectable;

class PressSubscription {
public:
    PressSubscription() = default;
    PressSubscription(const PressSubscription&) = delete;
    PressSubscription& operator=(const PressSubscription&) = delete;
    ~PressSubscription() { detach(); }

    /// Listens to the first control on `object`; false (nothing attached) when it has none.
    bool attach(GameObject& object, std::function<void()> onPress);
    void detach();

private:
    Ref<Selectable> m_control;
    Event<>::Id m_id = 0;
};

}  // namespace cf
