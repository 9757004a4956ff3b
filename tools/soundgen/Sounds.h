#pragma once
// The game's sounds by clip name: each recipe has a fixed length and fills a
// buffer from a noise source seeded by the clip's name.
#include <string_view>

#include "tools/soundgen/Synth.h"

namespace cf::soundgen {

struct Recipe {
    std::string_view name;
    /// Length in seconds; the clip list must give the same.
    double seconds;
    /// Peak level after normalising, 0..1 (headroom keeps mixed sounds from clipping).
    double peak;
    void (*fill)(Buffer& out, Noise& noise);
    /// A loop (music) runs seamlessly end to start; other sounds fade in and out at their edges.
    bool loop = false;
};

/// The recipe for clip `name`, or null.
const Recipe* findRecipe(std::string_view name);

/// Synthesises `recipe`: the buffer, seeded by its name, normalised to its peak, and
/// unless it loops, faded over its first half millisecond and last 15 ms so it cannot click.
Buffer synthesise(const Recipe& recipe);

}  // namespace cf::soundgen
