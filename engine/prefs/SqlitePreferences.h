#pragma once
// The persistent preferences store: an SQLite file in WAL mode behind an
// in-memory copy. Every write is on disk when the call returns; reads never
// touch the file.
#include <memory>
#include <string>

#include "engine/prefs/Preferences.h"

namespace cf {

/// Opens (or creates) the store at `path`. Never null. A damaged file (not a
/// database, malformed, wrong schema) is renamed to `<path>.corrupt-YYYYMMDD-HHMMSS`
/// with its -wal/-shm companions and the store starts empty. A file that cannot
/// be opened or written leaves a store that keeps changes in memory for this run.
/// Each such event logs one line.
std::unique_ptr<Preferences> openSqlitePreferences(const std::string& path);

/// Where the game keeps its store: $CLASHFIELD_PREFS (a full file path) if set,
/// else `dataFolder()/prefs.db`. Creates the containing folder.
std::string defaultPreferencesPath();

}  // namespace cf
