#pragma once
// A push button: a press and a release on it make a click.
#include "engine/core/Event.h"
#include "engine/ui/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace cf {

class Button : public Selectable {
    CF_COMPONENT(Button)
public:
    /// Listeners added in code; onClick.clear() removes them all (not the content's calls).
    Event<> onClick;
    /// Calls set up by content, made before the listeners (fields onClickTargets/Calls/Args).
    PersistentCalls persistentCalls;

    void describe(Fields& f) override;
    /// Runs the content's calls, then the listeners, as a click does. The event
    /// system checks that the button is interactable before calling it.
    void click();

protected:
    void pointerClick() override { click(); }
};

}  // namespace cf
