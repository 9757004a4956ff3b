/*
 * Moves a focus among the buttons, toggles and sliders on screen with a gamepad's direction keys,
 * and clicks the focused one. Each frame beginFrame turns key presses into move and activate
 * calls, while a pointer press hides the focus. move gathers the candidates afresh from the drawn
 * graphics, so no list has to follow the scene. The remembered control and the shown flag are
 * separate state: the control is tested again by raycast whenever it is asked for.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace cf {

namespace {

Rect rectOf(const Selectable& s) {
    UiLayout l;
    return uiLayoutOf(s.gameObject(), l) ? l.screenRect() : Rect{};
}

float area(const Selectable& s) {
    const Rect r = rectOf(s);
    return r.width * r.height;
}

// Accepts null, so a raycast result can be passed straight in. Joysticks and press handlers are
// left out, being neither buttons, toggles nor sliders.
bool walkable(const Selectable* s) {
    return s && s->isInteractable() &&
           (dynamic_cast<const Button*>(s) || dynamic_cast<const Toggle*>(s) || dynamic_cast<const Slider*>(s));
}

// A focused slider takes the d-pad along its length: a tenth of its range (or one whole step) a
// press. True when `d` runs along the slider (even at its end), so the focus stays on it.
bool stepSlider(Slider& slider, UiFocus::Direction d) {
    using D = UiFocus::Direction;
    int sign = 0;
    switch (slider.direction()) {
        case Slider::Direction::LeftToRight: sign = d == D::Right ? 1 : d == D::Left ? -1 : 0; break;
        case Slider::Direction::RightToLeft: sign = d == D::Left ? 1 : d == D::Right ? -1 : 0; break;
        case Slider::Direction::BottomToTop: sign = d == D::Up ? 1 : d == D::Down ? -1 : 0; break;
        case Slider::Direction::TopToBottom: sign = d == D::Down ? 1 : d == D::Up ? -1 : 0; break;
    }
    if (sign == 0) return false;
    const float range = slider.maxValue() - slider.minValue();
    // Whole-number sliders move at least 1: a range of 25 steps by 3 (2.5 rounded), a range of 4
    // by 1 rather than 0.
    const float step = slider.wholeNumbers() ? std::max(1.f, std::round(std::fabs(range) / 10.f)) : range / 10.f;
    slider.setValue(slider.value() + float(sign) * step * (range < 0 ? -1.f : 1.f));
    return true;
}

}  // namespace

UiFocus& UiFocus::install(Engine& engine) {
    if (auto* f = engine.system<UiFocus>()) return *f;
    UiSystem::install(engine);
    return engine.addSystem(std::make_unique<UiFocus>(engine));
}

UiFocus* UiFocus::find(const Engine& engine) { return engine.system<UiFocus>(); }

UiFocus::UiFocus(Engine& engine) : m_engine(engine) {}

std::optional<Vec2> UiFocus::centreOf(const Selectable& control) const {
    UiLayout l;
    if (!uiLayoutOf(control.gameObject(), l)) return std::nullopt;
    return l.screenRect().center();
}

// The raycast at the centre must come back to this same control, so one whose middle is covered by
// a panel does not count even if its edges show.
bool UiFocus::reachable(const Selectable& control) const {
    const UiSystem* ui = UiSystem::find(m_engine);
    if (!ui || !walkable(&control)) return false;
    const auto c = centreOf(control);
    return c && ui->raycast(*c).control == &control;
}

// Gives null while the remembered control is covered or disabled, but keeps m_focused, so the
// focus comes back if the control becomes reachable again.
Selectable* UiFocus::focused() const {
    Selectable* s = m_focused.get();
    return s && reachable(*s) ? s : nullptr;
}

std::optional<Rect> UiFocus::focusRect() const {
    const Selectable* s = m_shown ? focused() : nullptr;
    UiLayout l;
    if (!s || !uiLayoutOf(s->gameObject(), l)) return std::nullopt;
    return l.screenRect();
}

bool UiFocus::move(Direction direction) {
    const UiSystem* ui = UiSystem::find(m_engine);
    if (!ui) return false;
    // Every control a click could reach: the one under the centre of each drawn graphic.
    std::vector<Graphic*> graphics;
    ui->collectGraphics(graphics);
    std::vector<std::pair<Selectable*, Vec2>> controls;
    for (Graphic* g : graphics) {
        UiLayout l;
        if (!uiLayoutOf(g->gameObject(), l)) continue;
        Selectable* s = ui->raycast(l.screenRect().center()).control;
        if (!walkable(s)) continue;
        bool known = false;
        for (auto& c : controls) known = known || c.first == s;
        if (known) continue;
        // Same test as reachable(); without it the focus could land on a control that focused()
        // then rejects.
        if (const auto at = centreOf(*s); at && ui->raycast(*at).control == s) controls.emplace_back(s, *at);
    }
    if (controls.empty()) return false;

    Selectable* current = focused();
    // With no visible focus the press is spent on showing it: the direction is ignored, and a
    // control that is still reachable keeps the focus.
    if (!current || !m_shown) {
        if (!current) {
            // The biggest control is the screen's main choice (PLAY, START, Resume); among
            // controls of about its size, the topmost, then the leftmost.
            float biggest = 0.f;
            for (auto& c : controls) biggest = std::max(biggest, area(*c.first));
            float bestY = -std::numeric_limits<float>::max(), bestX = std::numeric_limits<float>::max();
            for (auto& [s, at] : controls) {
                // With areas 20000, 18500 and 9000 the bar is 18000, so the first two compete on
                // position and the third is out.
                if (area(*s) < 0.9f * biggest) continue;
                // Screen y points up, so a larger y is higher; centres within half a pixel count
                // as one row.
                if (at.y > bestY + 0.5f || (std::fabs(at.y - bestY) <= 0.5f && at.x < bestX)) {
                    bestY = at.y;
                    bestX = at.x;
                    current = s;
                }
            }
        }
        m_focused = current;
        m_shown = true;
        return true;
    }

    // Only a direction across the slider gets past here and can move the focus off it.
    if (auto* slider = dynamic_cast<Slider*>(current); slider && stepSlider(*slider, direction)) return true;
    const Rect from = rectOf(*current);
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const float sign = direction == Direction::Up || direction == Direction::Right ? 1.f : -1.f;
    // First the controls in the beam ahead (overlapping the focused one across the direction),
    // nearest first; with none there, the nearest ahead, straight ahead beating one far aside.
    Selectable* next = nullptr;
    bool nextInBeam = false;
    float best = std::numeric_limits<float>::max();
    for (auto& [s, at] : controls) {
        if (s == current) continue;
        const Rect r = rectOf(*s);
        const float along = sign * (vertical ? at.y - from.center().y : at.x - from.center().x);
        if (along < 1.f) continue;  // not that way
        const float across = std::fabs(vertical ? at.x - from.center().x : at.y - from.center().y);
        const bool inBeam = vertical ? r.x < from.x + from.width && from.x < r.x + r.width
                                     : r.y < from.y + from.height && from.y < r.y + r.height;
        // In the beam, sideways offset barely counts: 100 ahead and 20 aside scores 100.2. Outside
        // it, 100 ahead and 80 aside scores 260 and loses to 200 ahead and 20 aside at 240.
        const float score = inBeam ? along + 0.01f * across : along + 2.f * across;
        // The first control in the beam replaces one outside it whatever the scores; the reverse
        // cannot happen.
        if ((inBeam && !nextInBeam) || (inBeam == nextInBeam && score < best)) {
            best = score;
            next = s;
            nextInBeam = inBeam;
        }
    }
    if (!next) return false;
    m_focused = next;
    return true;
}

bool UiFocus::activate() {
    Selectable* s = focused();
    UiSystem* ui = UiSystem::find(m_engine);
    if (!s || !ui) return false;
    m_shown = true;
    return ui->clickObject(s->gameObject());
}

void UiFocus::beginFrame(Engine&) {
    auto* in = InputSystem::find(m_engine);
    if (!in) return;
    const Input& input = in->input();
    // Comes before the m_padOwner test, so a pointer press hides the focus even while the pad is
    // owned.
    if (input.pointerPressedThisFrame()) hide();
    if (m_padOwner) return;
    if (input.keyPressedThisFrame("pad_up")) move(Direction::Up);
    if (input.keyPressedThisFrame("pad_down")) move(Direction::Down);
    if (input.keyPressedThisFrame("pad_left")) move(Direction::Left);
    if (input.keyPressedThisFrame("pad_right")) move(Direction::Right);
    // Runs after the moves, so a direction and pad_a in the same frame click the newly focused
    // control.
    if (input.keyPressedThisFrame("pad_a")) activate();
}

}  // namespace cf
