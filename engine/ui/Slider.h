#pragma once
// A value picked by dragging along the slider's rectangle.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/PersistentCalls.h"
#include "engine/ui/Selectable.h"

namespace cf {

class RectTransform;

class Slider : public Selectable {
    CF_COMPONENT(Slider)
public:
    /// Which end of the rectangle is minValue.
    enum class Direction : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Fired with the new value whenever it changes.
    Event<float> onValueChanged;
    /// Calls set up by content on a change, with the value as text when their
    /// argument is empty (fields onValueChangedTargets/Calls/Args).
    PersistentCalls persistentCalls;
    /// Optional: stretched from the min end to the value (its anchors are set).
    Ref<RectTransform> fillRect;
    /// Optional: anchored at the value.
    Ref<RectTransform> handleRect;

    /// The value, always within [minValue, maxValue] (either order) and whole when wholeNumbers is set.
    float value() const { return constrain(m_value); }
    /// Sets the value (clamped, rounded to whole numbers when asked); a change notifies.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    /// Changing the range re-clamps the value; a change of value notifies.
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    /// Rounds half away from zero from now on; a change of value notifies.
    void setWholeNumbers(bool on);
    Direction direction() const { return m_direction; }
    void setDirection(Direction d);

    void describe(Fields& f) override;
    void onEnable() override;

protected:
    void pointerDown(Vec2 screenPos) override { pointerDrag(screenPos); }
    void pointerDrag(Vec2 screenPos) override;

private:
    float constrain(float v) const;
    void changed(float before);
    void showState();

    float m_minValue = 0.f;
    float m_maxValue = 1.f;
    float m_value = 0.f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
};

}  // namespace cf
