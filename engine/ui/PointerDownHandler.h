#pragma once
// A control that reacts to the press itself rather than to a click.
#include "engine/core/Event.h"
#include "engine/ui/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace cf {

class PointerDownHandler : public Selectable {
    CF_COMPONENT(PointerDownHandler)
public:
    /// Fired when the pointer goes down on it (after the content's calls).
    Event<> onPointerDown;
    /// Fired when that pointer comes up again, wherever it is.
    Event<> onPointerUp;
    /// Calls set up by content for the press (fields onPointerDownTargets/Calls/Args).
    PersistentCalls persistentCalls;

    void describe(Fields& f) override;

protected:
    void pointerDown(Vec2) override;
    void pointerUp(Vec2) override { onPointerUp.invoke(); }
};

}  // namespace cf
