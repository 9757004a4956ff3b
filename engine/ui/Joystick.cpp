/*
 * Turns pointer positions into a deflection. pointerDrag scales and limits the offset, then
 * deflect stores it, feeds the axes and moves the knob. Release and disabling go through deflect
 * as well, which keeps all three in step.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

namespace cf {

void Joystick::describe(Fields& f) {
    Selectable::describe(f);
    f("horizontalAxis", horizontalAxis);
    f("verticalAxis", verticalAxis);
    f("handleRange", handleRange);
    f("deadZone", deadZone);
    f("handle", handle);
}

void Joystick::pointerDrag(Vec2 p) {
    UiLayout l;
    if (!uiLayoutOf(gameObject(), l)) return;
    const Rect r = l.screenRect();
    const float range = handleRange > 0.f ? handleRange : 1.f;
    const Vec2 half{r.width * 0.5f * range, r.height * 0.5f * range};
    if (!(half.x > 0.f) || !(half.y > 0.f)) {
        Log::once("Joystick.empty." + gameObject().path(), "Joystick on " + gameObject().path() + " has an empty rectangle");
        return;
    }
    const Vec2 c = r.center();
    // On a 200 x 100 rectangle with range 1, a point 100 right and 50 up of the centre gives (1,
    // 1), which the length limit shortens to about (0.71, 0.71).
    Vec2 d{(p.x - c.x) / half.x, (p.y - c.y) / half.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 1.f) d = d * (1.f / len);
    // The dead zone cuts without rescaling: at 0.2, a length of 0.19 reads 0 and 0.21 stays 0.21.
    if (len < deadZone) d = {0.f, 0.f};
    deflect(d);
}

void Joystick::deflect(Vec2 d) {
    m_direction = d;
    if (auto* sys = InputSystem::find(engine())) {
        Input& in = sys->input();
        if (!horizontalAxis.empty()) in.feedAxis(horizontalAxis, this, d.x);
        if (!verticalAxis.empty()) in.feedAxis(verticalAxis, this, d.y);
    }
    if (RectTransform* knob = handle.get()) {
        UiLayout l;
        if (uiLayoutOf(gameObject(), l)) {
            const float range = handleRange > 0.f ? handleRange : 1.f;
            knob->anchoredPosition = {d.x * l.local.width * 0.5f * range, d.y * l.local.height * 0.5f * range};
        }
    }
}

void Joystick::onDisable() {
    Selectable::onDisable();
    // Must come before removeAxisFeeds: deflect feeds the axes, so the reverse order would leave
    // feeds of 0 registered for a disabled joystick.
    deflect({0.f, 0.f});
    if (auto* sys = InputSystem::find(engine())) sys->input().removeAxisFeeds(this);
}

void Joystick::onDestroy() {
    // Feeds are keyed by this object's address, so none may outlive it.
    if (auto* sys = InputSystem::find(engine())) sys->input().removeAxisFeeds(this);
}

}  // namespace cf
