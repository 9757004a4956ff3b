#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace cf {

void Toggle::describe(Fields& f) {
    Selectable::describe(f);
    f("isOn", m_isOn);
    f("graphic", graphic);
    persistentCalls.describe(f, "onValueChangedTargets", "onValueChangedCalls", "onValueChangedArgs");
}

// Content sets isOn directly; make the check mark agree when the toggle comes alive.
void Toggle::onEnable() { showState(); }

void Toggle::showState() {
    if (Graphic* g = graphic.get()) g->setEnabled(m_isOn);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    m_isOn = on;
    showState();
}

void Toggle::setIsOn(bool on) {
    if (on == m_isOn) return;
    setIsOnWithoutNotify(on);
    persistentCalls.invoke(*this, on ? "1" : "0");
    onValueChanged.invoke(on);
}

}  // namespace cf
