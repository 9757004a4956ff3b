#pragma once
// The replays a player has: the recorded ones the replay system keeps (the newest
// few, pruned as new ones come) and the ones the player chose to keep, which lie in
// a folder of their own that pruning never reaches.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace cf {

/// One replay file and what a list of them shows.
struct ShelfEntry {
    std::string path;
    bool kept = false;        ///< in the kept folder: never pruned
    std::string error;        ///< why the file cannot be played ("" when it reads)
    bool mission = false;     ///< a mission battle (else the sandbox)
    int missionNumber = 0;    ///< 1-based, for a mission battle
    std::string outcome;      ///< "won", "lost" or "left"
    std::int64_t steps = 0;   ///< the battle's length in fixed steps (60 a second)
    std::int64_t units = 0;   ///< units the player placed, both sides, mass fills included
    std::int64_t millis = 0;  ///< when it was recorded, milliseconds since the epoch
};

class ReplayShelf {
public:
    /// `folder` holds the recorded replays; the kept ones are in its "kept" folder.
    explicit ReplayShelf(std::string folder);

    const std::string& folder() const { return m_folder; }
    std::string keptFolder() const;

    /// Every replay file of both folders, the newest first. A file that cannot be read
    /// or parsed is listed with its error.
    std::vector<ShelfEntry> list() const;
    /// Moves a listed replay into the kept folder (`keep`) or back among the recorded
    /// ones, where pruning may take it again. False, with one line in `error`, when it
    /// cannot be moved.
    bool keep(const ShelfEntry& entry, bool keep, std::string& error) const;
    /// Deletes a listed replay file. False, with one line in `error`, when it cannot.
    bool remove(const ShelfEntry& entry, std::string& error) const;

    /// Reads and parses the replay file at `path` (a regular file of at most
    /// Replay::kMaxFileBytes); nothing, with one line in `error`, when it is not one.
    static std::optional<Replay> read(const std::string& path, std::string& error);
    /// What a list shows of `replay`.
    static ShelfEntry describe(const Replay& replay);

private:
    std::string m_folder;
};

}  // namespace cf
