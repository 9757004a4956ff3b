#pragma once
// A recorded battle: the stored values the battle scene read at its setup, the
// seed of the rules' random numbers, and every battle command with the step it
// took effect in (steps count from 1, the first step of the battle scene). The
// camera is not recorded. The file is plain text, one record a line:
//   clashfield-replay 2
//   seed 1234
//   pref KEY VALUE            (the stored integers the battle read)
//   step N COMMAND            (a command that took effect at step N's command point,
//                              after its input: presses, taps, keys, host answers)
//   before N COMMAND          (a command that took effect between steps N-1 and N: a
//                              script or tool, or late in step N-1, where it first counts in N)
// where COMMAND is one of
//   place TROOP human|orc X Y Z ground|blocker
//   fill SIZE                 (the sandbox's mass battle, SIZE a side)
//   potion heal|killone
//   bonus gold|troops|multiply
//   video                     (video money)
//   unlock TROOP              (a troop unlocked by a video)
//   command NAME              (a battle-screen command: play, Next, Prev, Pause, a troop tab...)
//   tutorial                  (the tutorial's next page)
//   fight                     (FIGHT!)
//   speed V                   (the battle speed)
//   timescale V               (a panel paused or resumed the game)
//   line TROOP human|orc X1 Z1 X2 Z2  (a line of one troop dragged across the field)
//   undo                      (the last placement, line or army taken back)
//   clear                     (everything placed taken back)
//   army N TROOP human|orc X Z ...   (a kept army of N units placed in order)
// and then
//   end N OUTCOME HASH [before] (the step of the outcome, won/lost/left, the state hash there;
//                              "before": the battle was left before step N began)
//   check SUM                 (FNV-1a of every byte before this line)
// Version 1 files (no fill, potion, tutorial or speed records; potions and the tutorial
// as "command heal|killone|tuto") still play.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/BattleCommand.h"

namespace cf {

struct ReplayAction {
    std::int64_t step = 0;
    bool before = false;  ///< took effect between steps (before `step` began), not inside it
    BattleCommand command;
};

struct Replay {
    static constexpr int kVersion = 2;
    /// The oldest format version this game still plays.
    static constexpr int kOldestVersion = 1;
    /// The longest battle a replay may hold: a day of steps (60 a second), paused steps
    /// included. A battle of the game that lasts longer is not kept as a replay.
    static constexpr std::int64_t kLongestBattleSteps = 24LL * 3600 * 60;
    /// The largest replay file the game reads (a day of a player's actions fits many times).
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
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
/// Reads a replay file's text (this version or an older one). On failure returns nothing
/// and sets `error` to one line: not a replay, another format version, damaged (checksum),
/// truncated, a malformed line, or an action after the battle's end.
std::optional<Replay> parseReplay(const std::string& text, std::string& error);

/// 16 lower-case hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace cf
