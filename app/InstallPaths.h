#pragma once
// Where the executables find the game's read-only data. An installed game keeps
// it beside its executables, in <prefix>/share/clashfield/ (content/ and the
// generated sounds/), so it runs from any working folder; a build-tree
// executable falls back to the source tree's content/ and the build's sounds.
// The player's data (preferences, logs, replays, screenshots) is elsewhere:
// see engine/core/DataFolder.h.
#include <string>

namespace cf {

/// The installed data folder (<prefix>/share/clashfield) when the running
/// executable sits in <prefix>/bin beside one that holds content/; empty otherwise.
std::string installedDataFolder();
/// The same for an executable at `executable`: <its folder>/../share/clashfield
/// when that holds content/, else empty.
std::string installedDataFolderFor(const std::string& executable);
/// The content folder the executables read by default.
std::string defaultContentFolder();
/// The folder of the generated sound files.
std::string defaultSoundFolder();

}  // namespace cf
