/*
 * Turns each frame's input into presses, drags, releases and clicks on controls. beginFrame hands
 * the mouse to mouseFrame and the fingers to touchFrame; both go through press and release, and
 * clickObject takes the same two steps for scripted clicks. These find their target with raycast,
 * which gathers the graphics afresh from the registered canvases on each call, so a handler that
 * changes the scene affects the next hit-test. The scratch vectors are shared buffers that the
 * next collection overwrites.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace cf {

namespace {

// std::to_string writes six decimals, so trailing zeros and a bare point are cut: 12.500000 and
// 3.000000 give "(12.5, 3)".
std::string pointText(Vec2 p) {
    auto f = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + f(p.x) + ", " + f(p.y) + ")";
}

// The first enabled control on `o` or an ancestor, up to the root canvas.
Selectable* controlFor(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->parent()) {
        for (auto& c : g->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->alive() && s->enabled()) return s;
        // Tested after the object's own components, so a control on the root canvas object itself
        // still counts. A nested canvas does not end the walk.
        if (auto* canvas = g->getComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

}  // namespace

UiSystem& UiSystem::install(Engine& engine) {
    if (auto* s = engine.system<UiSystem>()) return *s;
    InputSystem::install(engine);
    return engine.addSystem(std::make_unique<UiSystem>(engine));
}

UiSystem* UiSystem::find(const Engine& engine) { return engine.system<UiSystem>(); }

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {}

void UiSystem::addCanvas(Canvas& c) {
    // A canvas listed twice would have its graphics collected twice.
    for (auto& r : m_canvases)
        if (r.get() == &c) return;
    m_canvases.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    // Also drops references whose canvas is already gone.
    std::erase_if(m_canvases, [&c](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

void UiSystem::collectCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (auto& r : m_canvases)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Canvases with (order, creation index) of (0, 7), (5, 2) and (0, 3) come out as (0, 3), (0,
    // 7), (5, 2).
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().creationIndex() < b->gameObject().creationIndex();
    });
}

void UiSystem::collectFrom(const GameObject& o, std::vector<Graphic*>& out) const {
    if (!o.activeInHierarchy()) return;
    // A pass of its own, because the canvas may follow a graphic in the component list. A disabled
    // canvas hides its object's graphics and the whole subtree.
    for (auto& c : o.components()) {
        if (!c->alive()) continue;
        if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && !nested->enabled()) return;
    }
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->alive() && g->enabled()) out.push_back(g);
    // Children come after their parent's graphics, so they draw above it and raycast, walking
    // backwards, meets them first.
    for (Transform* t : o.transform().children()) collectFrom(t->gameObject(), out);
}

void UiSystem::collectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    collectCanvases(m_canvasScratch);
    for (Canvas* c : m_canvasScratch) collectFrom(c->gameObject(), out);
}

UiSystem::Hit UiSystem::raycast(Vec2 p) const {
    collectGraphics(m_scratch);
    for (auto it = m_scratch.rbegin(); it != m_scratch.rend(); ++it) {
        Graphic* g = *it;
        // Such a graphic is looked through and does not block what lies below.
        if (!g->raycastTarget) continue;
        UiLayout l;
        if (!uiLayoutOf(g->gameObject(), l) || !l.screenRect().contains(p)) continue;
        // The search ends here even when controlFor finds nothing: a plain raycast-target image
        // blocks the controls under it.
        return {g, controlFor(g->gameObject())};
    }
    return {};
}

bool UiSystem::isPointerOverUi() const {
    // Worked out at most once between two beginFrame calls. Later calls return the stored answer
    // even if a handler has changed the screen.
    if (!m_overUiKnown) {
        auto* in = InputSystem::find(m_engine);
        m_overUi = in && isOverUi(in->input().pointerPosition());
        m_overUiKnown = true;
    }
    return m_overUi;
}

Selectable* UiSystem::pressedControl() const {
    if (m_pointer.down) return m_pointer.pressed.get();
    // The front entry is the finger tracked longest. If it pressed no control the result is null,
    // even when a later finger holds one.
    return m_touches.empty() ? nullptr : m_touches.front().state.pressed.get();
}

void UiSystem::press(PointerState& s, Vec2 pos) {
    // Set even when no control is hit, so a press begun on empty space stays a press of nothing
    // and cannot pick up a control by sliding onto it.
    s.down = true;
    s.pressed = nullptr;
    Selectable* c = raycast(pos).control;
    if (!c || !c->isInteractable()) return;
    s.pressed = c;
    c->m_pressed = true;
    Ref<Selectable> pressed = c;
    c->pointerDown(pos);
    if (pressed) pressed->onPress.invoke();  // the control's own handler may have destroyed it
}

void UiSystem::release(PointerState& s, Vec2 pos) {
    // The state is cleared before pointerUp and pointerClick run, so their handlers no longer find
    // this pointer holding the control. pointerUp is sent even if the control has stopped being
    // interactable; only the click depends on that.
    s.down = false;
    Selectable* c = s.pressed.get();
    s.pressed = nullptr;
    if (!c) return;
    c->m_pressed = false;
    c->pointerUp(pos);
    // The release must land on the control that took the press, and a press
    // handler may have disabled it in between.
    if (c->alive() && c->isInteractable() && raycast(pos).control == c) c->pointerClick();
}

void UiSystem::beginFrame(Engine&) {
    m_overUiKnown = false;
    auto* sys = InputSystem::find(m_engine);
    if (!sys) return;
    const Input& in = sys->input();
    if (in.pointerPressedThisFrame() || in.pointerReleasedThisFrame() || in.pointerHeld())
        isPointerOverUi();  // answered as the press found the screen, before any handler runs
    // When the primary pointer is a finger, touchFrame handles it from the touch list.
    if (!in.pointerIsTouch()) mouseFrame(in);
    // Fingers still tracked must be visited even when the list is empty, or a vanished one would
    // never let go.
    if (!in.touches().empty() || !m_touches.empty()) touchFrame(in);
}

void UiSystem::mouseFrame(const Input& in) {
    // Several changes can fall in one frame. With down and up set but held clear, and no press
    // tracked, the press runs first and the last line releases it, giving a full click. With all
    // three set during a press, the old press is released and a new one begins.
    const bool down = in.pointerPressedThisFrame(), up = in.pointerReleasedThisFrame(), held = in.pointerHeld();
    if (!down && !up && !m_pointer.down) return;
    const Vec2 pos = in.pointerPosition();
    if (up && held && m_pointer.down) release(m_pointer, pos);  // released, then pressed again
    if (down && !m_pointer.down) press(m_pointer, pos);
    // Skipped in the frame of the press, as pointerDown has just received that position.
    if (m_pointer.down && held && !down)
        if (Selectable* c = m_pointer.pressed.get(); c && c->isInteractable()) c->pointerDrag(pos);
    if (up && !held && m_pointer.down) release(m_pointer, pos);
}

void UiSystem::touchFrame(const Input& in) {
    // A finger gone from the list without an ended phase (input reset) lets go where it is.
    std::erase_if(m_touches, [&](TouchPointer& p) {
        for (const Touch& t : in.touches())
            if (t.id == p.id) return false;
        // (-1, -1) lies outside the screen, so a control wholly on screen gets pointerUp but no
        // click.
        release(p.state, {-1.f, -1.f});
        return true;
    });
    for (const Touch& t : in.touches()) {
        auto it = std::find_if(m_touches.begin(), m_touches.end(), [&t](const TouchPointer& p) { return p.id == t.id; });
        if (it == m_touches.end()) {
            // Unknown to us means it began since the last frame, even if it already ended.
            m_touches.push_back({t.id, {}});
            // push_back may move the vector's storage, so the iterator is taken anew.
            it = m_touches.end() - 1;
            press(it->state, t.position);
        } else if (t.phase != TouchPhase::Ended) {
            if (Selectable* c = it->state.pressed.get(); c && c->isInteractable()) c->pointerDrag(t.position);
        }
        if (t.phase == TouchPhase::Ended) {
            // The state is copied and the entry erased before release, so the handlers it runs see
            // a list without this finger and no reference into the vector is held meanwhile.
            PointerState s = it->state;
            m_touches.erase(it);
            release(s, t.position);
        }
    }
}

// The checks run from the object outward to its canvas, the screen and whatever covers it, and the
// first failure gives the reason. `why` is left untouched on success.
bool UiSystem::clickObject(GameObject& object, std::string* why) {
    auto fail = [why, &object](const std::string& reason) {
        if (why) *why = object.path() + " " + reason;
        return false;
    };
    if (!object.alive() || !object.activeInHierarchy()) return fail("is not active");
    Selectable* control = object.getComponent<Selectable>();
    if (!control) return fail("has no button, toggle or other control");
    if (!control->enabled()) return fail(std::string("has its ") + control->typeName() + " turned off");
    if (!control->interactable()) return fail(std::string("has a ") + control->typeName() + " that is not interactable");
    UiLayout l;
    if (!uiLayoutOf(object, l)) return fail("is not on a canvas");
    if (!l.canvas->isActiveAndEnabled()) return fail("is on a canvas that is turned off");
    const Vec2 at = l.screenRect().center();
    const Vec2 screen = l.canvas->screenSize();
    // The right and top edges are outside: on a screen 800 wide, x = 799.5 passes and x = 800
    // fails.
    if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) return fail("is off screen at " + pointText(at));
    const Hit hit = raycast(at);
    // Compares controls, not graphics, so a label on a child of the button may be the topmost hit
    // and the click still counts.
    if (hit.control != control) {
        if (!hit.graphic)
            return fail("takes no pointer at " + pointText(at) + ": it needs a raycast-target Image or Text");
        return fail("is covered at " + pointText(at) + " by " + hit.graphic->gameObject().path());
    }
    // A temporary state keeps the scripted click apart from the mouse and the tracked fingers.
    PointerState s;
    press(s, at);
    release(s, at);
    return true;
}

}  // namespace cf
