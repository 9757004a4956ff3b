// The desktop host's settings file on arbitrary bytes: refused with a reason,
// or read into settings with usable durations.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/DesktopHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    cf::DesktopHostSettings settings;
    std::string error;
    if (!cf::DesktopHostSettings::parse(text, settings, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!std::isfinite(settings.videoSeconds) || settings.videoSeconds < 0) std::abort();
    if (!std::isfinite(settings.interstitialSeconds) || settings.interstitialSeconds < 0) std::abort();
    return 0;
}
