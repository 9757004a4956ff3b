#pragma once
// An on-screen joystick. A press inside its rectangle and the drag that
// follows deflect it: the offset from the rectangle's centre, as a fraction
// of handleRange times the half-size, clamped to the unit circle. It returns
// to (0, 0) on release or when hidden. Every change feeds the two named
// virtual axes of the engine's input.
#include <string>

#include "engine/core/Vec3.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace cf {

class RectTransform;

class Joystick : public Selectable {
    CF_COMPONENT(Joystick)
public:
    /// Virtual axes fed with the x and y deflection; an empty name feeds none.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Full deflection at this fraction of the half-size from the centre. [Limit: > 0]
    float handleRange = 1.f;
    /// Deflections shorter than this read 0. [Limit: 0..1]
    float deadZone = 0.f;
    /// Optional knob, moved to the deflection (its anchoredPosition is set).
    Ref<RectTransform> handle;

    /// The deflection, each axis in -1..1, length at most 1 (positive right and up).
    Vec2 direction() const { return m_direction; }
    float horizontal() const { return m_direction.x; }
    float vertical() const { return m_direction.y; }

    void describe(Fields& f) override;
    void onDisable() override;
    void onDestroy() override;

protected:
    void pointerDown(Vec2 screenPos) override { pointerDrag(screenPos); }
    void pointerDrag(Vec2 screenPos) override;
    void pointerUp(Vec2) override { deflect({0.f, 0.f}); }

private:
    void deflect(Vec2 d);
    Vec2 m_direction{0.f, 0.f};
};

}  // namespace cf
