#pragma once
// Input state of one frame: the primary pointer, touches, keys by name and
// named virtual axes. Backends and scripts feed it at any time; what they feed
// shows in the next frame's snapshot (beginFrame), so every reader within a
// frame sees the same state and "this frame" edges last exactly one frame.
//
// Screen points are pixels with the origin at the BOTTOM-LEFT corner, x right,
// y up, as the camera's screen points. A backend with a top-left origin flips y.
//
// Virtual axes, each in -1..1 (0 at rest, positive right or up):
//   Horizontal  keys a/d and left/right       Vertical  keys s/w and down/up
//   Hor         keys j/l                      Ver       keys k/i
//   Lift        keys pagedown/pageup (a controller's triggers: right raises, left lowers)
// An axis is the script/test override when one is set; otherwise the source
// of largest magnitude among its keys (digital: -1, 0 or 1) and the feeds of
// on-screen joysticks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"

namespace cf {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;             ///< the backend's finger id
    Vec2 position;          ///< pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    Input();

    /// Publishes what was fed since the last call as this frame's state and clears
    /// the previous frame's edges. The input system calls it at the start of a frame.
    void beginFrame();

    // --- screen -------------------------------------------------------------
    /// Sets the window size in pixels. [Limit: >= 1 each; other sizes are logged and ignored]
    void setScreenSize(int width, int height);
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    Vec2 screenSize() const { return {float(m_screenWidth), float(m_screenHeight)}; }
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

    // --- pointer (mouse button or first touch) --------------------------------
    /// Presses the primary pointer at `pos` (pixels, origin bottom-left); ignored while held.
    void pressPointer(Vec2 pos);
    /// Moves the pointer, pressed or not.
    void movePointer(Vec2 pos);
    /// Releases the primary pointer where it is; ignored when not held.
    void releasePointer();

    /// This frame's pointer position in pixels (origin bottom-left).
    Vec2 pointerPosition() const { return m_frame.pointer.position; }
    /// The pointer went down since the previous frame.
    bool pointerPressedThisFrame() const { return m_frame.pointer.pressed; }
    /// The pointer is down in this frame.
    bool pointerHeld() const { return m_frame.pointer.held; }
    /// The pointer went up since the previous frame (a press and release between two frames
    /// gives both edges in one frame, with pointerHeld() false).
    bool pointerReleasedThisFrame() const { return m_frame.pointer.released; }
    /// The primary pointer is the first touch rather than a mouse (its finger is also in touches()).
    bool pointerIsTouch() const { return m_frame.pointer.fromTouch; }

    // --- touches --------------------------------------------------------------
    /// A finger touched at `pos`. The first touch that begins while the pointer is
    /// up becomes the primary pointer. A repeated id is treated as a move.
    void touchBegan(int id, Vec2 pos);
    /// A finger moved; an unknown id is ignored.
    void touchMoved(int id, Vec2 pos);
    /// A finger lifted; an unknown id is ignored.
    void touchEnded(int id);
    /// Touches of this frame, in the order they began; ended ones stay for one frame.
    const std::vector<Touch>& touches() const { return m_frame.touches; }
    int touchCount() const { return int(m_frame.touches.size()); }

    // --- keys -------------------------------------------------------------------
    /// Holds key `name` (case-insensitive: "a", "left", "space", "escape", "f11"..., and a
    /// game controller's buttons "pad_a", "pad_b", "pad_x", "pad_y", "pad_back", "pad_start",
    /// "pad_lb", "pad_rb", "pad_up", "pad_down", "pad_left", "pad_right").
    /// An unknown name is logged once and ignored; a key already held stays held.
    void keyDown(std::string_view name);
    /// Releases key `name`; ignored when it is not held.
    void keyUp(std::string_view name);
    /// Releases every key and the pointer (a window that lost focus).
    void releaseAll();

    /// The key is down in this frame. Unknown names read false (logged once).
    bool keyHeld(std::string_view name) const;
    /// The key went down since the previous frame.
    bool keyPressedThisFrame(std::string_view name) const;
    /// The key went up since the previous frame.
    bool keyReleasedThisFrame(std::string_view name) const;
    /// True for the canonical key names keyDown accepts.
    static bool isKeyName(std::string_view name);

    // --- virtual axes ---------------------------------------------------------
    /// Value of virtual axis `name` in -1..1. An axis nobody bound, fed or
    /// overrode reads 0 and is logged once (a misspelt name).
    float axis(std::string_view name) const;
    /// True when `name` has key bindings, a joystick feed or an override.
    bool hasAxis(std::string_view name) const;
    /// Adds a key pair to axis `name` (negative key gives -1, positive +1; both cancel).
    /// Unknown key names are logged and the pair is dropped.
    void bindAxisKeys(std::string_view name, std::string_view negativeKey, std::string_view positiveKey);
    /// Fixes axis `name` at `value` (clamped to -1..1; NaN reads 0) until cleared,
    /// whatever its keys and joysticks say. Takes effect at once.
    void setAxisOverride(std::string_view name, float value);
    void clearAxisOverride(std::string_view name);
    /// Sets the contribution of `source` (an on-screen joystick) to axis `name`
    /// (clamped to -1..1). Takes effect at once.
    void feedAxis(std::string_view name, const void* source, float value);
    /// Removes every contribution of `source`.
    void removeAxisFeeds(const void* source);
    /// Names of the axes known to hasAxis, in the order they became known.
    std::vector<std::string> axisNames() const;

private:
    struct PointerState {
        Vec2 position;
        bool held = false, pressed = false, released = false;
        bool fromTouch = false;
    };
    struct FrameState {
        PointerState pointer;
        std::vector<Touch> touches;
        std::vector<std::uint8_t> keys;  // per key index: bit 0 held, 1 pressed, 2 released
    };
    struct Axis {
        std::string name;
        std::vector<std::pair<int, int>> keyPairs;  // key indices: negative, positive
        std::optional<float> override;
    };
    struct Feed {
        std::string axis;
        const void* source;
        float value;
    };

    static int keyIndex(std::string_view name);
    int checkedKey(std::string_view name) const;  // -1 (logged once) for unknown names
    Axis* findAxis(std::string_view name);
    const Axis* findAxis(std::string_view name) const;
    Axis& axisEntry(std::string_view name);
    Touch* findTouch(int id);

    int m_screenWidth = kDefaultWidth, m_screenHeight = kDefaultHeight;
    FrameState m_live;   // fed since the last beginFrame; its edges are pending
    FrameState m_frame;  // published at beginFrame, read by the game
    int m_primaryTouch = -1;
    std::vector<Axis> m_axes;
    std::vector<Feed> m_feeds;
};

}  // namespace cf
