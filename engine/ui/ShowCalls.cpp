/*
 * Runs the content's calls on every enable, passing an empty value.
 */
#include "engine/ui/ShowCalls.h"

namespace cf {

void ShowCalls::describe(Fields& f) { persistentCalls.describe(f, "onShowTargets", "onShowCalls", "onShowArgs"); }

void ShowCalls::onEnable() { persistentCalls.invoke(*this, {}); }

}  // namespace cf
