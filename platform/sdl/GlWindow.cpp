/*
 * Opens an SDL window with an OpenGL 3.3 core context and gives access to its sizes, buffer swap
 * and vsync. create() either returns a window whose context is already current or logs the reason
 * and returns null. The SDL handles live in Impl, whose destructor also cleans up after a creation
 * that stopped halfway.
 */
#include "platform/sdl/GlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace cf {

struct GlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // The context goes before the window it was made for. The null checks serve the early returns
    // in create(), where one or both handles are still missing.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);  // reference counted by SDL
    }
};

namespace {

// A variable that is set but empty counts as no display.
bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::create(const GlWindowOptions& options) {
    // Without a display SDL would try every desktop driver, print errors and
    // only then settle on its offscreen one; a hidden window goes there directly.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (options.hidden && !haveDisplay() && !(chosen && *chosen)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::info(std::string("GlWindow: no video driver (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Made only once SDL_InitSubSystem has succeeded, so the destructor's quit matches exactly one
    // init on every later return.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Each side falls back by itself: 0 × 600 opens as 1280 × 600.
    const int w = options.width >= 1 ? options.width : 1280;
    const int h = options.height >= 1 ? options.height : 720;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl->window) {
        Log::info(std::string("GlWindow: no window (") + SDL_GetError() + ")");
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        Log::info(std::string("GlWindow: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<GlWindow>(new GlWindow(std::move(impl)));
}

GlWindow::GlWindow(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
GlWindow::~GlWindow() = default;

// In pixels, unlike windowWidth(): on a high-DPI display at scale 2, a window 1280 wide can have
// 2560 here.
int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m->window, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m->window, &w, &h);
    return h;
}

int GlWindow::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m->window, &w, &h);
    return w;
}

int GlWindow::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m->window, &w, &h);
    return h;
}

std::uint32_t GlWindow::windowId() const { return SDL_GetWindowID(m->window); }

void* GlWindow::sdlWindow() const { return m->window; }

void GlWindow::makeCurrent() { SDL_GL_MakeCurrent(m->window, m->context); }

void GlWindow::swapBuffers() { SDL_GL_SwapWindow(m->window); }

// The swap interval belongs to the current context, so this one is made current first, and stays
// so afterwards.
void GlWindow::setVsync(bool on) {
    SDL_GL_MakeCurrent(m->window, m->context);
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::setSize(int width, int height) {
    if (width < 1 || height < 1) return;
    // A fullscreen window keeps the desktop's size; the new size waits for the way back.
    if (SDL_GetWindowFlags(m->window) & SDL_WINDOW_FULLSCREEN) return;
    SDL_SetWindowSize(m->window, width, height);
}

}  // namespace cf
