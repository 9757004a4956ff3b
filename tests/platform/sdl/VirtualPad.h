#pragma once
// A game controller made by SDL's virtual joystick driver: plugged in on
// creation, pulled out on destruction (or unplug()), buttons and axes set as
// a player's hands would. Its events reach SdlInput on the next poll.
#include <SDL.h>

#include <string>

namespace cf::test {

class VirtualPad {
public:
    explicit VirtualPad(const char* name = "Virtual Pad") {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&d);
        if (index < 0) {
            m_error = SDL_GetError();
            return;
        }
        m_id = SDL_JoystickGetDeviceInstanceID(index);
        m_joystick = SDL_JoystickOpen(index);
        if (!m_joystick) m_error = SDL_GetError();
        // A virtual axis rests at the middle of its range, which for a trigger is half pressed.
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return m_joystick != nullptr; }
    const std::string& error() const { return m_error; }

    void setButton(SDL_GameControllerButton b, bool down) {
        if (m_joystick) SDL_JoystickSetVirtualButton(m_joystick, b, down ? 1 : 0);
    }
    /// A trigger's `value` runs from -32768 (released) to 32767 (pressed fully).
    void setAxis(SDL_GameControllerAxis a, Sint16 value) {
        if (m_joystick) SDL_JoystickSetVirtualAxis(m_joystick, a, value);
    }
    void unplug() {
        if (!m_joystick) return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
    }

private:
    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
    std::string m_error;
};

}  // namespace cf::test
