/*
 * Carries out what the demo's button, toggle and slider ask for: each operation changes the
 * panel's or the engine's state, and the two labels are updated only if content set them. Toggle
 * and slider values arrive as text.
 */
#include "app/game/demo/DemoPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"

namespace cf {

void DemoPanel::describe(Fields& f) {
    f("clicksLabel", clicksLabel);
    f("speedLabel", speedLabel);
    f("clicks", clicks);
}

void DemoPanel::ButtonClicked() {
    ++clicks;
    Log::info("demo button clicked");
    if (clicksLabel) clicksLabel->text = "Clicks: " + std::to_string(clicks);
}

void DemoPanel::ShadowsChanged(const std::string& on) {
    // Any other text counts as off.
    const bool shadows = on == "1" || on == "true";
    if (Light* sun = engine().findObjectOfType<Light>()) sun->shadows = shadows;
    Log::info(shadows ? "demo shadows on" : "demo shadows off");
}

void DemoPanel::SpeedChanged(const std::string& value) {
    float v = 1.f;
    auto r = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars also reads "inf" and "nan", which must not reach the time scale.
    if (r.ec != std::errc() || !std::isfinite(v)) {
        Log::info("DemoPanel: speed '" + value + "' is not a number; ignored");
        return;
    }
    // 0 stops the units, as their time step becomes zero; 4 is the fastest.
    v = std::clamp(v, 0.f, 4.f);
    engine().time().setTimeScale(v);
    if (speedLabel) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Speed \xC3\x97%.1f", double(v));  // U+00D7 multiplication sign
        speedLabel->text = buf;
    }
}

}  // namespace cf
