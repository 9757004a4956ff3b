#pragma once
// The player's display choices, kept in the preferences store and read back
// on the next start: fullscreen or a window of one of the listed sizes, the
// render scale, shadows, the level-of-detail distance and the frame-rate cap
// (or vsync). Whoever changes one here has it stored at once and announced on
// onChanged, which the window and the renderer follow live. A stored value out
// of its range reads as the default, with one log line.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class Engine;

class DisplaySettings : public EngineSystem {
public:
    /// The engine's settings, read from its preferences store on first use.
    static DisplaySettings& of(Engine& engine);
    explicit DisplaySettings(Engine& engine);

    struct Size {
        int width, height;
    };
    /// The window sizes offered, smallest first.
    static constexpr std::array<Size, 5> kWindowSizes{{{1024, 576}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};
    /// The render scales offered.
    static constexpr std::array<float, 4> kRenderScales{0.25f, 0.5f, 0.75f, 1.f};
    /// Level-of-detail distances offered, as multiples of the normal distance.
    static constexpr std::array<float, 3> kLodDistances{0.5f, 1.f, 2.f};
    /// Frame-rate caps offered in frames per second; 0 is vsync (the display's rate).
    static constexpr std::array<int, 5> kFrameCaps{0, 30, 60, 120, 144};

    /// The settings' names (keys of the store are "settings." + name), for operations by name.
    static constexpr std::array<std::string_view, 6> kNames{"fullscreen", "windowSize", "renderScale",
                                                            "shadows",    "lodDistance", "frameCap"};

    bool fullscreen() const { return m_choice[0] == 1; }
    /// Index into kWindowSizes.
    int windowSize() const { return m_choice[1]; }
    Size windowSizePixels() const { return kWindowSizes[size_t(m_choice[1])]; }
    float renderScale() const { return kRenderScales[size_t(m_choice[2])]; }
    bool shadows() const { return m_choice[3] == 1; }
    float lodDistance() const { return kLodDistances[size_t(m_choice[4])]; }
    /// Frames per second, 0 for vsync.
    int frameCap() const { return kFrameCaps[size_t(m_choice[5])]; }

    /// Steps setting `name` to its next (`step` > 0) or previous choice, wrapping around; a
    /// switch flips. Stores and announces it. False for an unknown name (logged).
    bool step(std::string_view name, int step);
    /// Sets fullscreen directly (F11 in the window), stored and announced.
    void setFullscreen(bool on);
    /// Every setting back to its default, stored and announced once.
    void resetToDefaults();
    /// The setting's value as the settings screen shows it ("On", "1280 × 720", "75 %", "VSync").
    std::string display(std::string_view name) const;

    /// Fired after any change, once per change.
    Event<> onChanged;

private:
    void save();

    Engine& m_engine;
    // Each setting as the index of its choice, in kNames' order (switches: 0 off, 1 on).
    std::array<int, 6> m_choice{};
};

}  // namespace cf
