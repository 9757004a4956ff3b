/*
 * Computes how many screen pixels one canvas unit takes, from a fixed number or from the screen's
 * ratio to a reference resolution. Settings that cannot give a usable scale fall back to 1 with a
 * log line, so a caller can divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace cf {

void CanvasScaler::describe(Fields& f) {
    static const std::vector<std::string_view> modes{"ConstantPixelSize", "ScaleWithScreenSize"};
    f.enumeration("uiScaleMode", uiScaleMode, modes);
    f("scaleFactor", scaleFactor);
    f("referenceResolution.x", referenceResolution.x);
    f("referenceResolution.y", referenceResolution.y);
    f("matchWidthOrHeight", matchWidthOrHeight);
    static const std::vector<std::string_view> matchModes{"MatchWidthOrHeight", "Expand", "Shrink"};
    f.enumeration("screenMatchMode", screenMatchMode, matchModes);
}

// screenMatchMode stays as it was, and `match` has an effect only under MatchWidthOrHeight.
void CanvasScaler::setScaleWithScreenSize(Vec2 reference, float match) {
    uiScaleMode = ScaleMode::ScaleWithScreenSize;
    referenceResolution = reference;
    matchWidthOrHeight = match;
}

float CanvasScaler::scaleFactorFor(Vec2 screen) const {
    // The key holds the object's path, so each faulty scaler is reported once even though the
    // scale is asked for again and again.
    auto bad = [this](const char* what) {
        Log::once("CanvasScaler.bad." + gameObject().path(),
                  "CanvasScaler on " + gameObject().path() + ": " + what + ", using scale 1");
        return 1.f;
    };
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (!(scaleFactor > 0.f) || !std::isfinite(scaleFactor)) return bad("scaleFactor must be above 0");
        return scaleFactor;
    }
    // The negated comparisons also catch NaN, which is not above 0; infinity needs the separate
    // finite checks.
    if (!(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f) || !std::isfinite(referenceResolution.x) ||
        !std::isfinite(referenceResolution.y))
        return bad("referenceResolution must be above 0");
    if (!(screen.x > 0.f) || !(screen.y > 0.f)) return 1.f;
    // For a 1280 x 720 reference, a 1920 x 720 screen has ratios 1.5 and 1: Expand takes 1, Shrink
    // 1.5.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Shrink)
        return std::max(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending the logarithms keeps a wide and a tall screen symmetric: at match 0.5 a
    // screen twice as wide and half as high as the reference keeps scale 1.
    float match = std::isnan(matchWidthOrHeight) ? 0.f : std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // With that reference, 2560 x 720 gives logarithms 1 and 0; match 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace cf
