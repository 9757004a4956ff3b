#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "platform/sdl/GlWindow.h"

namespace cf {

namespace {

// Trigger travel below this reads as released (worn triggers rest slightly pressed).
constexpr float kTriggerRest = 0.08f;

// Canonical key name of a physical key, or null for keys the game does not use.
// Scancodes rather than key codes: on an AZERTY or a Russian layout the keys
// under the left hand still read a/w/s/d.
const char* keyName(SDL_Scancode sc) {
    // SDL numbers the letter scancodes in one run from A to Z, so the offset from A is the index:
    // D is 3 and gives "d". The strings are static, so the returned pointers stay valid.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        static const std::array<std::string, 26> letters = [] {
            std::array<std::string, 26> a;
            for (int i = 0; i < 26; ++i) a[i] = std::string(1, char('a' + i));
            return a;
        }();
        return letters[sc - SDL_SCANCODE_A].c_str();
    }
    // SDL's digit scancodes follow the keyboard row, with 0 after 9, so the table ends in "0" and
    // SDL_SCANCODE_0 has index 9.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
        static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
        return digits[sc - SDL_SCANCODE_1];
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        static const char* const fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
        return fkeys[sc - SDL_SCANCODE_F1];
    }
    // Left and right modifiers share a name, as do the two enter keys; key() sorts out their
    // releases.
    switch (sc) {
        case SDL_SCANCODE_LEFT: return "left";
        case SDL_SCANCODE_RIGHT: return "right";
        case SDL_SCANCODE_UP: return "up";
        case SDL_SCANCODE_DOWN: return "down";
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return "return";
        case SDL_SCANCODE_TAB: return "tab";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        case SDL_SCANCODE_DELETE: return "delete";
        case SDL_SCANCODE_INSERT: return "insert";
        case SDL_SCANCODE_HOME: return "home";
        case SDL_SCANCODE_END: return "end";
        case SDL_SCANCODE_PAGEUP: return "pageup";
        case SDL_SCANCODE_PAGEDOWN: return "pagedown";
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return "shift";
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return "ctrl";
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return "alt";
        case SDL_SCANCODE_MINUS: return "minus";
        case SDL_SCANCODE_EQUALS: return "equals";
        case SDL_SCANCODE_COMMA: return "comma";
        case SDL_SCANCODE_PERIOD: return "period";
        case SDL_SCANCODE_SLASH: return "slash";
        case SDL_SCANCODE_GRAVE: return "backquote";
        default: return nullptr;
    }
}

// The engine's key names of a controller button: its place on the pad, and B is Esc too.
std::vector<const char*> buttonKeys(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return {"pad_a"};
        case SDL_CONTROLLER_BUTTON_B: return {"pad_b", "escape"};
        case SDL_CONTROLLER_BUTTON_X: return {"pad_x"};
        case SDL_CONTROLLER_BUTTON_Y: return {"pad_y"};
        case SDL_CONTROLLER_BUTTON_BACK: return {"pad_back"};
        case SDL_CONTROLLER_BUTTON_START: return {"pad_start"};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return {"pad_lb"};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {"pad_rb"};
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return {"pad_up"};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return {"pad_down"};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return {"pad_left"};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return {"pad_right"};
        default: return {};
    }
}

}  // namespace

// An event taken from SDL on the window's thread, with what handling it needs from SDL
// itself read there too, for the engine's step to handle on whichever thread runs it.
struct QueuedEvent {
    SDL_Event event;
    int drawableW, drawableH, windowW, windowH;  // the window's sizes when it was taken
    std::string file;                            // a dropped file's path (SDL's copy is freed at once)
};

struct SdlInput::Impl {
    Engine& engine;
    GlWindow& window;
    InputSystem& system;
    // The window's thread (the one that made this object) owns SDL: the window, the
    // controller and the event queue. It alone reads and writes these.
    const std::thread::id owner = std::this_thread::get_id();
    bool quit = false;
    bool fullscreen = false;
    bool controllerSubsystem = false;
    SDL_GameController* controller = nullptr;
    SDL_JoystickID controllerId = -1;
    int windowedW = 0, windowedH = 0;  // the window's size before fullscreen
    // Taken from SDL by pump, handed to the step by poll.
    std::mutex queueMutex;
    std::vector<QueuedEvent> queue;
    // The rest belongs to the steps, which feed the engine's Input.
    std::vector<QueuedEvent> draining;
    float deadZone = 0.2f;
    std::vector<Uint8> heldButtons;  // the controller's buttons down, released if it goes away
    float triggers[2] = {0.f, 0.f};  // left, right: 0..1
    std::vector<std::pair<SDL_FingerID, int>> fingers;  // fingers down and the ids Input knows them by
    int nextFinger = 0;
    std::vector<SDL_Scancode> heldKeys;  // so left and right shift release "shift" only when both are up
    int drawableW = 1, drawableH = 1, windowW = 1, windowH = 1;

    Impl(Engine& e, GlWindow& w) : engine(e), window(w), system(InputSystem::install(e)) {}

    void updateSizes(Input& in) {
        updateSizes(in, window.drawableWidth(), window.drawableHeight(), window.windowWidth(), window.windowHeight());
    }
    void updateSizes(Input& in, int dw, int dh, int ww, int wh) {
        drawableW = std::max(dw, 1);
        drawableH = std::max(dh, 1);
        windowW = std::max(ww, 1);
        windowH = std::max(wh, 1);
        in.setScreenSize(drawableW, drawableH);
    }

    // The main camera can change with every scene load, and a new one comes with
    // its content's viewport; keep whichever is current matched to the window.
    void matchCamera() {
        // The comparison limits setViewport to real changes, as this runs on each poll. There may
        // be no main camera yet.
        if (Camera* cam = Camera::main(engine); cam && (cam->pixelWidth != drawableW || cam->pixelHeight != drawableH))
            cam->setViewport(drawableW, drawableH);
    }

    // Mouse positions are window units with the origin at the top-left; the
    // engine wants drawable pixels from the bottom-left, at the pixel's centre.
    Vec2 mousePixel(int x, int y) const {
        // With a 1280 × 720 window and a 2560 × 1440 drawable both scales are 2. The top-left
        // position (0, 0) becomes (1, 1439), and the bottom row, y = 719, becomes 1.
        const float sx = float(drawableW) / float(windowW), sy = float(drawableH) / float(windowH);
        return {(float(x) + 0.5f) * sx, (float(windowH - y) - 0.5f) * sy};
    }
    // SDL gives finger positions as fractions of the window from the top-left, so they scale by
    // the drawable alone and y is flipped: 0.25 from the top of 1440 pixels is 1080 from the
    // bottom.
    Vec2 fingerPixel(float x, float y) const { return {x * float(drawableW), (1.f - y) * float(drawableH)}; }

    // Id 0 means SDL tied the event to no window; such events are accepted.
    bool ours(Uint32 windowId) const { return windowId == 0 || windowId == window.windowId(); }

    void key(Input& in, SDL_Scancode sc, bool down) {
        const char* name = keyName(sc);
        if (!name) return;
        if (down) {
            // Each scancode is listed once, so a single erase on release is enough even if a press
            // arrives twice.
            if (std::find(heldKeys.begin(), heldKeys.end(), sc) == heldKeys.end()) heldKeys.push_back(sc);
            in.keyDown(name);
            return;
        }
        // The released key leaves the list before the search, or it would find itself. With both
        // shifts down, letting go of the left one finds the right one still held and sends
        // nothing; letting go of the right one then sends the release. The string_view makes this
        // a comparison of text, not of pointers.
        std::erase(heldKeys, sc);
        for (SDL_Scancode other : heldKeys)
            if (std::string_view(keyName(other)) == name) return;
        in.keyUp(name);
    }

    // Looks up the id for an SDL finger, handing out the next one if `create` is set. Otherwise an
    // unknown finger gives -1, which callers ignore; this happens to a finger still down after a
    // focus loss emptied the list.
    int fingerId(SDL_FingerID f, bool create) {
        for (auto& [sdl, id] : fingers)
            if (sdl == f) return id;
        if (!create) return -1;
        fingers.emplace_back(f, nextFinger);
        return nextFinger++;
    }

    void openController(int deviceIndex) {
        // The first controller opened is kept. This also makes it harmless when SDL announces a
        // controller that the constructor has already opened.
        if (controller || !SDL_IsGameController(deviceIndex)) return;
        controller = SDL_GameControllerOpen(deviceIndex);
        if (!controller) {
            Log::info(std::string("Input: a game controller could not be opened (") + SDL_GetError() + ")");
            return;
        }
        // `deviceIndex` is just a position in SDL's current device list, so the instance id is
        // stored to match later events.
        controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        const char* n = SDL_GameControllerName(controller);
        Log::info(std::string("Input: game controller ") + (n ? n : "(unnamed)"));
    }

    // Opens the first controller plugged in, except the one with instance id `except`.
    void openAnyController(SDL_JoystickID except) {
        for (int i = 0, n = SDL_NumJoysticks(); i < n && !controller; ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) != except) openController(i);
    }

    // The window's thread's half of a pad going away.
    void closeControllerDevice() {
        if (controller) {
            SDL_GameControllerClose(controller);
            Log::info("Input: game controller removed");
        }
        controller = nullptr;
        controllerId = -1;
    }

    // The steps' half: nothing the pad held may stay held.
    void releaseController(Input& in) {
        // A pad pulled out with a button down sends no button-up.
        for (Uint8 b : heldButtons)
            for (const char* k : buttonKeys(b)) in.keyUp(k);
        heldButtons.clear();
        triggers[0] = triggers[1] = 0.f;
        in.removeAxisFeeds(this);
    }

    void button(Input& in, Uint8 b, bool down) {
        const bool held = std::find(heldButtons.begin(), heldButtons.end(), b) != heldButtons.end();
        if (down == held) return;
        if (down) heldButtons.push_back(b);
        else std::erase(heldButtons, b);
        for (const char* k : buttonKeys(b)) {
            if (down) in.keyDown(k);
            else in.keyUp(k);
        }
    }

    void stick(Input& in, Uint8 axis, Sint16 raw) {
        float v = raw < 0 ? float(raw) / 32768.f : float(raw) / 32767.f;
        // SDL's sticks read positive downwards; the engine's axes read positive up.
        const char* name = nullptr;
        switch (axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: name = "Horizontal"; break;
            case SDL_CONTROLLER_AXIS_LEFTY: name = "Vertical"; v = -v; break;
            case SDL_CONTROLLER_AXIS_RIGHTX: name = "Hor"; break;
            case SDL_CONTROLLER_AXIS_RIGHTY: name = "Ver"; v = -v; break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                // Triggers rest at 0 and press to 1: the right one raises the camera, the left lowers it.
                const float t = std::clamp(float(raw) / 32767.f, 0.f, 1.f);
                triggers[axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1 : 0] = t < kTriggerRest ? 0.f : t;
                in.feedAxis("Lift", this, triggers[1] - triggers[0]);
                return;
            }
            default: return;
        }
        // Rescale beyond the dead zone so the stick still reaches full deflection.
        const float mag = std::fabs(v);
        const float out = mag <= deadZone ? 0.f : std::copysign((mag - deadZone) / (1.f - deadZone), v);
        in.feedAxis(name, this, std::clamp(out, -1.f, 1.f));
    }

    void windowEvent(Input& in, const QueuedEvent& q) {
        const SDL_WindowEvent& w = q.event.window;
        if (!ours(w.windowID)) return;
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                updateSizes(in, q.drawableW, q.drawableH, q.windowW, q.windowH);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Keys released while another window has focus never reach us.
                in.releaseAll();
                heldKeys.clear();
                fingers.clear();
                break;
            default:
                break;
        }
    }

    // The window's thread: what an event asks of SDL itself (closing, fullscreen, opening
    // and closing pads), before it is queued. False: the steps have nothing to do with it.
    bool take(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE && ours(e.window.windowID)) {
                    quit = true;
                    return false;
                }
                return true;
            case SDL_KEYDOWN:
                if (!e.key.repeat && ours(e.key.windowID) && e.key.keysym.scancode == SDL_SCANCODE_F11)
                    setFullscreen(!fullscreen);
                return true;
            case SDL_CONTROLLERDEVICEADDED:
                openController(e.cdevice.which);
                return false;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (e.cdevice.which != controllerId) return false;
                closeControllerDevice();
                openAnyController(e.cdevice.which);  // another pad plugged in takes over
                return true;                         // the steps release what it held
            case SDL_CONTROLLERAXISMOTION:
                // Only one controller steers; a second one plugged in is ignored.
                return controllerId < 0 || e.caxis.which == controllerId;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                return !(controllerId >= 0 && e.cbutton.which != controllerId);
            default:
                return true;
        }
    }

    void pump() {
        SDL_Event e;
        std::vector<QueuedEvent> taken;
        while (SDL_PollEvent(&e)) {
            std::string file;
            if (e.type == SDL_DROPFILE && e.drop.file) {
                // SDL hands over the path's memory.
                file = e.drop.file;
                SDL_free(e.drop.file);
                e.drop.file = nullptr;
            }
            if (!take(e)) continue;
            taken.push_back({e, window.drawableWidth(), window.drawableHeight(), window.windowWidth(),
                             window.windowHeight(), std::move(file)});
        }
        if (taken.empty()) return;
        std::lock_guard lock(queueMutex);
        for (QueuedEvent& q : taken) queue.push_back(std::move(q));
    }

    // The steps: feeds the engine's Input with one taken event.
    void handle(Input& in, const QueuedEvent& q) {
        const SDL_Event& e = q.event;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                windowEvent(in, q);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !ours(e.motion.windowID)) break;
                in.movePointer(mousePixel(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events too; the mouse copies SDL makes of them would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || !ours(e.button.windowID)) break;
                if (e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) in.pressPointer(mousePixel(e.button.x, e.button.y));
                else {
                    in.movePointer(mousePixel(e.button.x, e.button.y));
                    in.releasePointer();
                }
                break;
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                in.touchBegan(fingerId(e.tfinger.fingerId, true), fingerPixel(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0)
                    in.touchMoved(id, fingerPixel(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (int id = fingerId(e.tfinger.fingerId, false); id >= 0) {
                    in.touchMoved(id, fingerPixel(e.tfinger.x, e.tfinger.y));
                    in.touchEnded(id);
                    std::erase_if(fingers, [id](const auto& f) { return f.second == id; });
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat || !ours(e.key.windowID)) break;
                key(in, e.key.keysym.scancode, true);
                break;
            case SDL_KEYUP:
                if (!ours(e.key.windowID)) break;
                key(in, e.key.keysym.scancode, false);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                releaseController(in);
                break;
            case SDL_CONTROLLERAXISMOTION:
                stick(in, e.caxis.axis, e.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                button(in, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_DROPFILE:
                if (!q.file.empty() && ours(e.drop.windowID)) in.dropFile(q.file);
                break;
            default:
                break;
        }
    }

    // Asking for the state already in force does nothing. The cached sizes are not touched here;
    // they follow from the size events SDL then queues.
    void setFullscreen(bool on) {
        auto* w = static_cast<SDL_Window*>(window.sdlWindow());
        if (on == fullscreen) return;
        // Leaving fullscreen gives the window back the size it had: without a window manager
        // to remember it, SDL would keep the desktop's size.
        if (on) SDL_GetWindowSize(w, &windowedW, &windowedH);
        // The desktop variant covers the screen at its present resolution and does not switch the
        // display mode.
        if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::info(std::string("Input: fullscreen could not be ") + (on ? "entered" : "left") + " (" +
                      SDL_GetError() + ")");
            // `fullscreen` still holds the old state, so a later call can try again.
            return;
        }
        if (!on && windowedW > 0 && windowedH > 0) SDL_SetWindowSize(w, windowedW, windowedH);
        fullscreen = on;
    }
};

SdlInput::SdlInput(Engine& engine, GlWindow& window) : m(std::make_unique<Impl>(engine, window)) {
    // Controllers are optional: without the subsystem the game plays by mouse,
    // touch and keyboard alone.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        m->controllerSubsystem = true;
        m->openAnyController(-1);
    } else {
        Log::info(std::string("Input: no game controller support (") + SDL_GetError() + ")");
    }
    m->updateSizes(m->system.input());
    m->matchCamera();
    m->system.setPoller([this](Input& in) { poll(in); });
}

SdlInput::~SdlInput() {
    m->system.setPoller(nullptr);
    m->closeControllerDevice();
    m->releaseController(m->system.input());
    if (m->controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::pump() { m->pump(); }

void SdlInput::poll(Input& input) {
    // On the window's own thread nobody else pumps: take SDL's events here, as they come.
    if (std::this_thread::get_id() == m->owner) m->pump();
    {
        std::lock_guard lock(m->queueMutex);
        m->draining.swap(m->queue);
    }
    for (const QueuedEvent& q : m->draining) m->handle(input, q);
    m->draining.clear();
    m->matchCamera();
}

bool SdlInput::quitRequested() const { return m->quit; }

void SdlInput::setFullscreen(bool on) { m->setFullscreen(on); }

bool SdlInput::fullscreen() const { return m->fullscreen; }

void SdlInput::setStickDeadZone(float fraction) {
    // NaN would pass through std::clamp, so it gets the default instead. The cap of 0.9 keeps the
    // divisor 1 - deadZone in stick() well above zero.
    m->deadZone = std::isnan(fraction) ? 0.2f : std::clamp(fraction, 0.f, 0.9f);
}

}  // namespace cf
