#pragma once
// Where the game keeps its saves and logs.
#include <string>

namespace cf {

/// The user's data folder: $CLASHFIELD_DATA_DIR if set, else
/// $XDG_DATA_HOME/clashfield, else ~/.local/share/clashfield. Not created.
std::string dataFolder();
/// Creates `path` and its parents; false (and one log line) when it cannot.
bool ensureFolder(const std::string& path);

}  // namespace cf
