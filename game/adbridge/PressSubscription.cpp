/*
 * Ties one press listener to one control at a time; attaching again first drops the earlier
 * listener.
 */
#include "game/adbridge/PressSubscription.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace cf {

bool PressSubscription::attach(GameObject& object, std::function<void()> onPress) {
    detach();
    Selectable* control = object.getComponent<Selectable>();
    if (!control) return false;
    m_control = control;
    m_id = control->onPress.subscribe(std::move(onPress));
    return true;
}

void PressSubscription::detach() {
    // When the reference no longer yields a control there is nothing to unsubscribe, so detaching
    // repeatedly is harmless.
    if (Selectable* c = m_control.get()) c->onPress.unsubscribe(m_id);
    m_control = nullptr;
    m_id = 0;
}

}  // namespace cf
