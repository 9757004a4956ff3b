/*
 * Keeps a value inside a range and shows it through the anchors of a fill and a handle. A drag
 * becomes a fraction of the on-screen rectangle, then a value. The notifying setters read the old
 * value first, store the constrained new one and end in changed, which redraws and then notifies
 * if the two differ.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace cf {

void Slider::describe(Fields& f) {
    Selectable::describe(f);
    f("minValue", m_minValue);
    f("maxValue", m_maxValue);
    f("value", m_value);
    f("wholeNumbers", m_wholeNumbers);
    static const std::vector<std::string_view> directions{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    f.enumeration("direction", m_direction, directions);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
    persistentCalls.describe(f, "onValueChangedTargets", "onValueChangedCalls", "onValueChangedArgs");
}

void Slider::onEnable() { showState(); }

float Slider::constrain(float v) const {
    // The limits may be given in either order, while std::clamp requires lo <= hi. NaN is replaced
    // first, since it would pass through clamp and never compare equal in changed.
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (m_maxValue == m_minValue) return 0.f;
    // Also works for a reversed range: min 10, max 0 and value 8 give -2 / -10 = 0.2.
    return std::clamp((value() - m_minValue) / (m_maxValue - m_minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(t, 0.f, 1.f));
}

void Slider::changed(float before) {
    // Redraws even when the value stays the same, because a new limit moves its fraction: 5 of 0
    // to 10 is 0.5, but 5 of 0 to 20 is 0.25.
    showState();
    const float now = value();
    if (now == before) return;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, now);
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    persistentCalls.invoke(*this, std::string_view(buf, size_t(r.ptr - buf)));
    onValueChanged.invoke(now);
}

void Slider::setValue(float v) {
    const float before = value();
    m_value = constrain(v);
    changed(before);
}

void Slider::setValueWithoutNotify(float v) {
    m_value = constrain(v);
    showState();
}

void Slider::setMinValue(float v) {
    const float before = value();
    m_minValue = v;
    m_value = constrain(m_value);
    changed(before);
}

void Slider::setMaxValue(float v) {
    const float before = value();
    m_maxValue = v;
    m_value = constrain(m_value);
    changed(before);
}

void Slider::setWholeNumbers(bool on) {
    const float before = value();
    m_wholeNumbers = on;
    m_value = constrain(m_value);
    changed(before);
}

void Slider::setDirection(Direction d) {
    m_direction = d;
    showState();
}

void Slider::pointerDrag(Vec2 p) {
    UiLayout l;
    if (!uiLayoutOf(gameObject(), l)) return;
    const Rect r = l.screenRect();
    const bool horizontal = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    // Written as a negation so that NaN is turned away along with zero, before the division.
    if (!(extent > 0.f)) return;
    float t = horizontal ? (p.x - r.x) / r.width : (p.y - r.y) / r.height;
    if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::showState() {
    const float t = normalizedValue();
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    const bool horizontal = m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    auto axisOf = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
    if (RectTransform* fill = fillRect.get()) {
        // Only the slider's own axis is touched. At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1
        // when reversed, and the handle sits at 0.3 or 0.7.
        axisOf(fill->anchorMin) = reversed ? 1.f - t : 0.f;
        axisOf(fill->anchorMax) = reversed ? 1.f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        axisOf(handle->anchorMin) = reversed ? 1.f - t : t;
        axisOf(handle->anchorMax) = reversed ? 1.f - t : t;
    }
}

}  // namespace cf
