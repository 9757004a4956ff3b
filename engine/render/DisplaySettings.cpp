/*
 * Keeps the player's display choices as indices into fixed lists and translates them to and from
 * the values in the preferences store. Construction starts from the defaults and replaces each one
 * whose stored value matches a listed choice. Later changes update the index, write the value and
 * then fire onChanged, so listeners already see the new choice. The defaults, counts, switch cases
 * and literal indices follow the order of kNames and must change together with it.
 */
#include "engine/render/DisplaySettings.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"

namespace cf {

namespace {

constexpr std::array<int, 6> kDefaults{0, 1, 3, 1, 1, 0};  // windowed, 1280 x 720, full scale, shadows, normal, vsync
// Number of choices per setting, the modulus step() wraps by; a count larger than its list would
// let an index run past the end.
constexpr std::array<int, 6> kCounts{2, int(DisplaySettings::kWindowSizes.size()), int(DisplaySettings::kRenderScales.size()),
                                     2, int(DisplaySettings::kLodDistances.size()), int(DisplaySettings::kFrameCaps.size())};

std::string key(size_t i) { return "settings." + std::string(DisplaySettings::kNames[i]); }

// The value stored for choice `c` of setting `i`: what a person reading the store understands.
void store(Preferences& prefs, size_t i, int c) {
    switch (i) {
        // Only the width is stored, and choiceOf() takes the first size that matches it, so each
        // listed size needs a width of its own.
        case 1: prefs.setInt(key(i), DisplaySettings::kWindowSizes[size_t(c)].width); break;
        case 2: prefs.setFloat(key(i), DisplaySettings::kRenderScales[size_t(c)]); break;
        case 4: prefs.setFloat(key(i), DisplaySettings::kLodDistances[size_t(c)]); break;
        case 5: prefs.setInt(key(i), DisplaySettings::kFrameCaps[size_t(c)]); break;
        default: prefs.setInt(key(i), c); break;  // the switches: 0 or 1
    }
}

// The choice a stored value stands for, or -1 when it is none of them.
int choiceOf(const Preferences& prefs, size_t i) {
    const std::string k = key(i);
    // Exact comparison works for the float lists because 0.25, 0.5, 0.75, 1 and 2 have exact
    // binary forms; a choice such as 0.1 could miss after a change of precision in the store.
    auto find = [](const auto& list, auto v) {
        for (size_t c = 0; c < list.size(); ++c)
            if (list[c] == v) return int(c);
        return -1;
    };
    switch (i) {
        case 1: {
            const int w = prefs.getInt(k);
            for (size_t c = 0; c < DisplaySettings::kWindowSizes.size(); ++c)
                if (DisplaySettings::kWindowSizes[c].width == w) return int(c);
            return -1;
        }
        case 2: return find(DisplaySettings::kRenderScales, prefs.getFloat(k));
        case 4: return find(DisplaySettings::kLodDistances, prefs.getFloat(k));
        case 5: return find(DisplaySettings::kFrameCaps, prefs.getInt(k));
        default: {
            const int v = prefs.getInt(k);
            return v == 0 || v == 1 ? v : -1;
        }
    }
}

std::string storedText(const Preferences& prefs, size_t i) {
    // These two settings are the ones store() writes as floats.
    if (i == 2 || i == 4) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", double(prefs.getFloat(key(i))));
        return buf;
    }
    return std::to_string(prefs.getInt(key(i)));
}

}  // namespace

DisplaySettings& DisplaySettings::of(Engine& engine) { return engine.ensureSystem<DisplaySettings>(); }

DisplaySettings::DisplaySettings(Engine& engine) : m_engine(engine), m_choice(kDefaults) {
    const Preferences& prefs = engine.prefs();
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (!prefs.hasKey(key(i))) continue;
        const int c = choiceOf(prefs, i);
        // On a mismatch m_choice[i] still holds the default, which is what display() then reports;
        // the stored value stays as it is until the setting is next written.
        if (c >= 0) m_choice[i] = c;
        else
            Log::info("Settings: stored " + key(i) + " " + storedText(prefs, i) + " is not one of its choices; using " +
                      "the default, " + display(kNames[i]));
    }
}

bool DisplaySettings::step(std::string_view name, int step) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] != name) continue;
        const int n = kCounts[i];
        // Only the sign of `step` counts, and 0 goes forward. Adding n keeps the remainder from
        // being negative: from window size 0 a step back gives (-1 % 5 + 5) % 5 = 4, the largest
        // size.
        m_choice[i] = ((m_choice[i] + (step >= 0 ? 1 : -1)) % n + n) % n;
        store(m_engine.prefs(), i, m_choice[i]);
        onChanged.invoke();
        return true;
    }
    Log::info("Settings: no setting named '" + std::string(name) + "'");
    return false;
}

void DisplaySettings::setFullscreen(bool on) {
    // Asking for the current mode neither writes nor announces.
    if (fullscreen() == on) return;
    m_choice[0] = on ? 1 : 0;
    store(m_engine.prefs(), 0, m_choice[0]);
    onChanged.invoke();
}

void DisplaySettings::resetToDefaults() {
    m_choice = kDefaults;
    save();
    onChanged.invoke();
}

void DisplaySettings::save() {
    for (size_t i = 0; i < kNames.size(); ++i) store(m_engine.prefs(), i, m_choice[i]);
}

std::string DisplaySettings::display(std::string_view name) const {
    char buf[48];
    if (name == "fullscreen") return fullscreen() ? "Fullscreen" : "Window";
    if (name == "windowSize") {
        std::snprintf(buf, sizeof buf, "%d × %d", windowSizePixels().width, windowSizePixels().height);
        return buf;
    }
    if (name == "renderScale") return std::to_string(int(std::lround(renderScale() * 100.f))) + " %";
    if (name == "shadows") return shadows() ? "On" : "Off";
    if (name == "lodDistance") return lodDistance() < 1.f ? "Near" : lodDistance() > 1.f ? "Far" : "Normal";
    if (name == "frameCap") return frameCap() == 0 ? "VSync" : std::to_string(frameCap()) + " fps";
    return {};
}

}  // namespace cf
