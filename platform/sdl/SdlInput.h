#pragma once
// Feeds the engine's Input from the window's SDL events as the input system's
// poller. The window's thread takes the events from SDL (pump); the steps feed
// them to the Input (poll), on whichever thread the steps run:
//   - mouse: the left button is the primary pointer; positions become drawable
//     pixels with the origin at the bottom-left (high-DPI windows included);
//   - touch: every finger is a touch with a small id of its own; the first one
//     down is the primary pointer (SDL's mouse events made from touches are dropped);
//   - keyboard: physical keys mapped to the Input's canonical names, so the
//     movement keys keep their places on any layout; F11 also toggles fullscreen;
//   - game controller (one at a time; plugged in or out while running, another
//     one takes over): left stick feeds Horizontal/Vertical, right stick Hor/Ver,
//     the triggers Lift (right up, left down); the buttons are the keys "pad_a",
//     "pad_b", ... "pad_up" (see Input::keyDown), and B is "escape" too. Buttons
//     held when the pad goes away are released;
//   - a file dropped onto the window: its path goes to Input::dropFile;
//   - window: a resize sets the screen size and the main camera's viewport, a
//     focus loss releases everything held, closing it raises quitRequested().
#include <memory>

namespace cf {

class Engine;
class GlWindow;
class Input;

class SdlInput {
public:
    /// Becomes the poller of `engine`'s input system (installed when missing) and sets
    /// the screen size to the window's drawable size. Both must outlive this object.
    SdlInput(Engine& engine, GlWindow& window);
    /// Stops polling and closes the game controller.
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// The window's thread (the one that made this object): takes SDL's pending events,
    /// does there what they ask of SDL itself (F11, closing, pads plugged in or out), and
    /// queues them for poll. Thread-safe against poll on another thread.
    void pump();
    /// Feeds the queued events into `input`; the input system calls it at the start of
    /// every step, before the step's state is published. It may run on another thread
    /// than the window's; on the window's own thread it pumps first.
    void poll(Input& input);
    /// The window was closed, or SDL was asked to quit. Window's thread.
    bool quitRequested() const;
    /// Switches between a desktop-sized fullscreen window and the normal window. Window's thread.
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// Stick deflections shorter than this read 0. [Limit: 0..0.9, clamped; default 0.2]
    /// Set it while no step runs.
    void setStickDeadZone(float fraction);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

}  // namespace cf
