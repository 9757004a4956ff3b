#pragma once
// Replay files from outside the game: a .cfr file dropped onto the window (or named
// on the game's command line, which hands it to the same road) plays at once,
// wherever the game is. Other files are left alone, and a file that is not a
// replay the game can play is logged in one line.
#include <string>

#include "engine/scene/EngineSystem.h"

namespace cf {

class Engine;

class ReplayDrop : public EngineSystem {
public:
    /// The engine's replay drop, added on first use; it listens to the engine's
    /// dropped files (installing the input system when missing).
    static ReplayDrop& install(Engine& engine);

    explicit ReplayDrop(Engine& engine);

    /// Plays the replay file at `path` when its name ends in ".cfr"; false (logged) when
    /// it is another kind of file or cannot be played.
    static bool open(Engine& engine, const std::string& path);
};

}  // namespace cf
