#pragma once
// A sound known by name: its length and where the platform backend finds its
// samples. Clips are resources by name, kept in an AudioClipLibrary.
#include <string>

namespace cf {

struct AudioClip {
    std::string name;
    /// Seconds of sound at normal speed. [Limit: >= 0]
    float length = 0.f;
    /// File the platform backend loads (WAV or OGG); empty for clips only headless runs use.
    std::string path;
};

}  // namespace cf
