#pragma once
// A recorded battle: the stored values the battle scene read at its setup, the
// seed of the rules' random numbers, and every player action with the step it
// happened in (steps count from 1, the first step of the battle scene). The
// camera is not recorded. The file is plain text, one record a line:
//   clashfield-replay 1
//   seed 1234
//   pref KEY VALUE            (the stored integers the battle read)
//   step N command NAME       (a battle-screen command: play, Next, heal, Pause...)
//   before N ACTION           (any action below, done between steps N-1 and N by a tool;
//                              a player's presses land inside a step, after its time advance)
//   step N place TROOP human|orc X Y Z ground|blocker
//   step N fight              (FIGHT!)
//   step N bonus gold|troops|multiply
//   step N video              (video money)
//   step N unlock TROOP       (a troop unlocked by a video)
//   before N timescale V      (the time scale step N ran at, when it changed: pauses from
//                              any panel, the battle's or the shell's)
//   end N OUTCOME HASH [before] (the step of the outcome, won/lost/left, the state hash there;
//                              "before": a tool left the battle before step N began)
//   check SUM                 (FNV-1a of every byte before this line)
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec3.h"

namespace cf {

struct ReplayAction {
    enum class Kind { Command, Place, Fight, Bonus, VideoMoney, Unlock, TimeScale };
    std::int64_t step = 0;
    Kind kind = Kind::Command;
    std::string name;  ///< command name or bonus kind
    int troop = 0;
    bool orc = false;
    Vec3 point;
    bool onBlocker = false;
    double scale = 1.0;   ///< TimeScale: the time scale from this step on
    bool before = false;  ///< done between steps (before `step` began), not inside it
};

struct Replay {
    static constexpr int kVersion = 1;
    std::uint64_t seed = 0;
    std::vector<std::pair<std::string, int>> prefs;
    std::vector<ReplayAction> actions;  ///< in step order
    std::int64_t endStep = 0;
    std::string outcome;  ///< "won", "lost" or "left"
    std::uint64_t hash = 0;
    bool endsBefore = false;  ///< the battle ended between steps, before `endStep` began

    /// The stored value of `key` at setup, or `fallback` when it was not recorded.
    int pref(const std::string& key, int fallback = 0) const;
};

/// The file text of `replay`.
std::string formatReplay(const Replay& replay);
/// Reads a replay file's text. On failure returns nothing and sets `error` to one line:
/// not a replay, another format version, damaged (checksum), truncated, a malformed line,
/// or an action after the battle's end.
std::optional<Replay> parseReplay(const std::string& text, std::string& error);

/// 16 lower-case hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace cf
