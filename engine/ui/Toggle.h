#pragma once
// An on/off switch: a click flips it.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace cf {

class Graphic;

class Toggle : public Selectable {
    CF_COMPONENT(Toggle)
public:
    /// Fired with the new value whenever it changes, on or off.
    Event<bool> onValueChanged;
    /// Calls set up by content on a change, with "1" or "0" when their argument is
    /// empty (fields onValueChangedTargets/Calls/Args).
    PersistentCalls persistentCalls;
    /// The check mark: enabled while the toggle is on.
    Ref<Graphic> graphic;

    bool isOn() const { return m_isOn; }
    /// Sets the value; a change updates the check mark and notifies.
    void setIsOn(bool on);
    /// Sets the value and the check mark without notifying anyone.
    void setIsOnWithoutNotify(bool on);

    void describe(Fields& f) override;
    void onEnable() override;

protected:
    void pointerClick() override { setIsOn(!m_isOn); }

private:
    void showState();
    bool m_isOn = true;
};

}  // namespace cf
