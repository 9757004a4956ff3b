/*
 * Collects key, pointer and touch events in m_live and copies them into m_frame at each
 * beginFrame, which then clears the pending edges. Event methods write to m_live, while the key
 * queries and the keyboard part of axis() read m_frame. Overrides and joystick feeds bypass that
 * copy, so axis() sees them at once. Keys are stored as bit flags at their position in keyNames(),
 * and axis bindings hold the same positions. Touch events also drive the pointer when their finger
 * is the primary one.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace cf {

namespace {

constexpr std::uint8_t kHeld = 1, kPressed = 2, kReleased = 4;

// Canonical key names; a backend maps its own key codes onto these.
const std::vector<std::string>& keyNames() {
    // Built once, on first use. The order fixes the key indices: "a" is 0, "0" is 26, "f1" is 36
    // and "left" is 48.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
        for (const char* k : {"left", "right", "up", "down", "space", "escape", "return", "tab", "backspace",
                              "delete", "insert", "home", "end", "pageup", "pagedown", "shift", "ctrl", "alt",
                              "minus", "equals", "comma", "period", "slash", "backquote"})
            n.emplace_back(k);
        // A game controller's buttons, by their place on the pad (SDL's names).
        for (const char* k : {"pad_a", "pad_b", "pad_x", "pad_y", "pad_back", "pad_start", "pad_lb", "pad_rb",
                              "pad_up", "pad_down", "pad_left", "pad_right"})
            n.emplace_back(k);
        return n;
    }();
    return names;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

float clampAxis(float v) {
    // NaN needs its own test because std::clamp would hand it back: its comparisons with NaN are
    // all false.
    if (std::isnan(v)) return 0.f;
    return std::clamp(v, -1.f, 1.f);
}

}  // namespace

Input::Input() {
    // Both key arrays get one entry per name, so an index from keyIndex() fits either, even before
    // the first beginFrame.
    m_live.keys.assign(keyNames().size(), 0);
    m_frame.keys = m_live.keys;
    // The arrow keys slide and I/J/K/L turn; the letters under the left hand stay
    // free for the game's own keys (A runs the video money's call-back).
    bindAxisKeys("Horizontal", "left", "right");
    bindAxisKeys("Vertical", "down", "up");
    bindAxisKeys("Hor", "j", "l");
    bindAxisKeys("Ver", "k", "i");
    bindAxisKeys("Lift", "pagedown", "pageup");
}

void Input::beginFrame() {
    // Assignment reuses the frame's storage: no allocation once sizes settle.
    m_frame.pointer = m_live.pointer;
    m_frame.touches = m_live.touches;
    m_frame.keys = m_live.keys;
    // Only the edges go; held keys and a held pointer carry over. This must follow the copy above,
    // or the frame would never see an edge.
    m_live.pointer.pressed = m_live.pointer.released = false;
    for (auto& k : m_live.keys) k &= kHeld;
    // An ended touch has just been published, so it can go now; the rest rest until a new event
    // changes their phase.
    std::erase_if(m_live.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : m_live.touches) t.phase = TouchPhase::Stationary;
}

void Input::setScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::info("Input: ignored screen size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
}

// --- pointer ------------------------------------------------------------------

void Input::pressPointer(Vec2 pos) {
    m_live.pointer.position = pos;
    // A second press while held still moves the pointer but raises no new edge and keeps fromTouch
    // as it was.
    if (m_live.pointer.held) return;
    m_live.pointer.held = true;
    m_live.pointer.pressed = true;
    m_live.pointer.fromTouch = false;
}

void Input::movePointer(Vec2 pos) { m_live.pointer.position = pos; }

void Input::releasePointer() {
    if (!m_live.pointer.held) return;
    // fromTouch stays set, so the frame that shows the release still knows it came from a finger.
    m_live.pointer.held = false;
    m_live.pointer.released = true;
}

// --- touches ----------------------------------------------------------------

Touch* Input::findTouch(int id) {
    for (auto& t : m_live.touches)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::touchBegan(int id, Vec2 pos) {
    if (Touch* t = findTouch(id)) {
        if (t->phase != TouchPhase::Ended) {
            touchMoved(id, pos);
            return;
        }
        t->phase = TouchPhase::Began;  // lifted and put down again between two frames
        t->position = pos;
    } else {
        m_live.touches.push_back({id, pos, TouchPhase::Began});
    }
    // A finger that lands while a mouse button or another finger holds the pointer is only a
    // touch; it doesn't take over later, even when the pointer comes free.
    if (!m_live.pointer.held) {
        pressPointer(pos);
        // Set after pressPointer(), which resets it to false.
        m_live.pointer.fromTouch = true;
        m_primaryTouch = id;
    }
}

void Input::touchMoved(int id, Vec2 pos) {
    Touch* t = findTouch(id);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->position = pos;
    // A touch that begins and moves between two frames stays Began, so its start isn't hidden by
    // the move.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (m_live.pointer.fromTouch && m_primaryTouch == id) movePointer(pos);
}

void Input::touchEnded(int id) {
    Touch* t = findTouch(id);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->phase = TouchPhase::Ended;
    if (m_live.pointer.fromTouch && m_primaryTouch == id) releasePointer();
}

// --- keys -------------------------------------------------------------------

int Input::keyIndex(std::string_view name) {
    const auto& names = keyNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (equalsIgnoreCase(names[i], name)) return int(i);
    return -1;
}

bool Input::isKeyName(std::string_view name) { return keyIndex(name) >= 0; }

int Input::checkedKey(std::string_view name) const {
    int k = keyIndex(name);
    if (k < 0) Log::once("Input.key." + std::string(name), "Input: unknown key name \"" + std::string(name) + "\"");
    return k;
}

void Input::keyDown(std::string_view name) {
    int k = checkedKey(name);
    // Key repeat from a backend ends here, so holding a key gives one pressed edge.
    if (k < 0 || (m_live.keys[k] & kHeld)) return;
    m_live.keys[k] |= kHeld | kPressed;
}

void Input::keyUp(std::string_view name) {
    int k = checkedKey(name);
    if (k < 0 || !(m_live.keys[k] & kHeld)) return;
    // kPressed is kept: a key tapped between two frames goes from 3 (held, pressed) to 6 (pressed,
    // released), and the next frame shows both edges.
    m_live.keys[k] = std::uint8_t((m_live.keys[k] & ~kHeld) | kReleased);
}

void Input::releaseAll() {
    for (auto& k : m_live.keys)
        if (k & kHeld) k = std::uint8_t((k & ~kHeld) | kReleased);
    // A finger still on the screen counts as lifted; its later moves are ignored until
    // touchBegan() is called for it again.
    for (auto& t : m_live.touches) t.phase = TouchPhase::Ended;
    releasePointer();
}

bool Input::keyHeld(std::string_view name) const {
    int k = checkedKey(name);
    return k >= 0 && (m_frame.keys[k] & kHeld);
}

bool Input::keyPressedThisFrame(std::string_view name) const {
    int k = checkedKey(name);
    return k >= 0 && (m_frame.keys[k] & kPressed);
}

bool Input::keyReleasedThisFrame(std::string_view name) const {
    int k = checkedKey(name);
    return k >= 0 && (m_frame.keys[k] & kReleased);
}

// --- axes ---------------------------------------------------------------------

Input::Axis* Input::findAxis(std::string_view name) {
    for (auto& a : m_axes)
        if (a.name == name) return &a;
    return nullptr;
}

const Input::Axis* Input::findAxis(std::string_view name) const {
    for (auto& a : m_axes)
        if (a.name == name) return &a;
    return nullptr;
}

// Finds the axis or adds an empty one. The reference holds only until the next axis is added,
// since m_axes may then reallocate. Axis names, unlike key names, are case-sensitive.
Input::Axis& Input::axisEntry(std::string_view name) {
    if (Axis* a = findAxis(name)) return *a;
    m_axes.push_back(Axis{std::string(name), {}, std::nullopt});
    return m_axes.back();
}

void Input::bindAxisKeys(std::string_view name, std::string_view negativeKey, std::string_view positiveKey) {
    // Both keys are looked up before axisEntry(), so a failed binding doesn't create the axis.
    // Repeated calls add pairs rather than replace them.
    int neg = keyIndex(negativeKey), pos = keyIndex(positiveKey);
    if (neg < 0 || pos < 0) {
        Log::info("Input: axis " + std::string(name) + " cannot bind keys \"" + std::string(negativeKey) + "\"/\"" +
                  std::string(positiveKey) + "\"");
        return;
    }
    axisEntry(name).keyPairs.emplace_back(neg, pos);
}

void Input::setAxisOverride(std::string_view name, float value) { axisEntry(name).override = clampAxis(value); }

void Input::clearAxisOverride(std::string_view name) {
    // Only the override goes; the axis stays known and falls back to its keys and feeds.
    if (Axis* a = findAxis(name)) a->override.reset();
}

void Input::feedAxis(std::string_view name, const void* source, float value) {
    value = clampAxis(value);
    // There is one feed per source and axis, updated in place. Its last value counts until the
    // source feeds again or is removed.
    for (auto& f : m_feeds)
        if (f.source == source && f.axis == name) {
            f.value = value;
            return;
        }
    axisEntry(name);  // a fed axis is a known axis
    m_feeds.push_back(Feed{std::string(name), source, value});
}

void Input::removeAxisFeeds(const void* source) {
    // `source` serves only as an identity and is never dereferenced. The axes it fed stay known
    // and read 0 when nothing else drives them.
    std::erase_if(m_feeds, [source](const Feed& f) { return f.source == source; });
}

bool Input::hasAxis(std::string_view name) const { return findAxis(name) != nullptr; }

std::vector<std::string> Input::axisNames() const {
    std::vector<std::string> out;
    for (auto& a : m_axes) out.push_back(a.name);
    return out;
}

float Input::axis(std::string_view name) const {
    const Axis* a = findAxis(name);
    if (!a) {
        Log::once("Input.axis." + std::string(name), "Input: no virtual axis named \"" + std::string(name) + "\"");
        return 0.f;
    }
    if (a->override) return *a->override;
    // Sources do not add up: two joysticks on one axis must not give 2.
    float best = 0.f;
    auto consider = [&best](float v) {
        // The comparison is strict, so a tie keeps the earlier source: keys at 1 win over a
        // joystick at -1, while keys at 0 yield to a joystick at -0.4.
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    // Keys of one axis add up, so opposite keys (a with right) cancel like a with d.
    float keys = 0.f;
    for (auto [neg, pos] : a->keyPairs)
        keys += ((m_frame.keys[pos] & kHeld) ? 1.f : 0.f) - ((m_frame.keys[neg] & kHeld) ? 1.f : 0.f);
    // Two pairs pushed the same way sum to 2, which is held at 1.
    consider(std::clamp(keys, -1.f, 1.f));
    for (auto& f : m_feeds)
        if (f.axis == name) consider(f.value);
    return best;
}

}  // namespace cf
