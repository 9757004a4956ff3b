/*
 * Exposes one field, and clears the pressed state when disabled.
 */
#include "engine/ui/Selectable.h"

namespace cf {

void Selectable::describe(Fields& f) { f("interactable", m_interactable); }

void Selectable::onDisable() { m_pressed = false; }

}  // namespace cf
