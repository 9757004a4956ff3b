#pragma once
#include <string>

namespace cf {

/// A loaded scene. The persistent scene (build index -1) holds objects that survive loads.
struct Scene {
    std::string name;
    int buildIndex = -1;
    bool persistent = false;
    /// False while the scene's objects are being made live (their awake and onEnable run).
    bool loaded = true;
};

}  // namespace cf
