#pragma once
// A window with an OpenGL 3.3 core context, made current on creation. Works
// on a desktop, under Xvfb, and with no display at all through SDL's
// offscreen video driver (chosen for hidden windows when there is no display).
#include <cstdint>
#include <memory>
#include <string>

namespace cf {

struct GlWindowOptions {
    std::string title = "Clashfield";
    /// Window size in screen units. [Limit: >= 1]
    int width = 1280;
    int height = 720;
    /// Not shown on screen; for tests, benchmarks and off-screen captures.
    bool hidden = false;
    bool resizable = true;
    /// Ask for a drawable at the screen's full pixel density.
    bool highDpi = true;
    /// Wait for the display's refresh on swap (not all drivers honour it).
    bool vsync = true;
};

class GlWindow {
public:
    /// Opens the window and makes its context current; null with one log line when
    /// there is no video driver or no OpenGL 3.3 core context.
    static std::unique_ptr<GlWindow> create(const GlWindowOptions& options = {});
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Size of the drawable in pixels (larger than the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size of the window in screen units.
    int windowWidth() const;
    int windowHeight() const;
    /// SDL's id of the window, for matching its events.
    std::uint32_t windowId() const;
    /// The SDL_Window, for SDL code in platform/sdl that needs it.
    void* sdlWindow() const;

    /// Makes this window's context current on the calling thread.
    void makeCurrent();
    /// Shows the frame drawn into the default framebuffer.
    void swapBuffers();
    /// Waits for the display's refresh on swap, or not (not all drivers honour it).
    void setVsync(bool on);
    /// Resizes the window (screen units); ignored while fullscreen and for sizes below 1.
    void setSize(int width, int height);

private:
    struct Impl;
    explicit GlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace cf
