#pragma once
// Base of the controls the event system sends the pointer to (Button, Toggle,
// Slider, Joystick, PointerDownHandler). A control needs a raycast-target
// graphic on its object or a child to receive the pointer.
//
// Turning the component off (setEnabled(false)) takes it out of the event
// path: presses go to a control further up, or to none. A control that is on
// but not interactable keeps the press and ignores it, so it still blocks
// whatever lies below it, as a greyed-out button does.
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace cf {

class UiSystem;

class Selectable : public Component {
public:
    static constexpr const char* staticTypeName() { return "Selectable"; }

    bool interactable() const { return m_interactable; }
    void setInteractable(bool on) { m_interactable = on; }
    /// Interactable, enabled and on an active object: it reacts to the pointer.
    bool isInteractable() const { return m_interactable && isActiveAndEnabled(); }
    /// The pointer went down on it and has not come up yet (for a pressed look).
    bool isPressed() const { return m_pressed; }

    /// Fired when the pointer goes down on the control while it is interactable, after the
    /// control's own reaction to the press; for components that act on the press itself.
    Event<> onPress;

    void describe(Fields& f) override;
    void onDisable() override;

protected:
    friend class UiSystem;
    // Called by the event system with the pointer's screen position in pixels.
    virtual void pointerDown(Vec2 screenPos) {}
    virtual void pointerDrag(Vec2 screenPos) {}
    virtual void pointerUp(Vec2 screenPos) {}
    /// Down and up on this control, and it was still interactable.
    virtual void pointerClick() {}

    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace cf
