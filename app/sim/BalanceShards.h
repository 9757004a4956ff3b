#pragma once
// The balance report split over processes or machines. `--shard I/N` plays a
// fixed slice of the report's battles (every N-th, starting at the I-th, in
// the report's order) and writes their results as one JSON document;
// `--balance-merge FILES...` reads the N documents back, checks that they are
// one run's complete set, and hands every battle's outcome to the report, which
// then prints exactly what one run over all the battles prints.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/Balance.h"

namespace cf {

/// Shard I of N. [Limit: 1 <= index <= count <= 100000]
struct BalanceShard {
    int index = 0;
    int count = 0;
    bool active() const { return count > 0; }
    /// Whether this shard plays the battle at position `trial` of the report's list.
    bool takes(std::size_t trial) const { return active() && trial % std::size_t(count) == std::size_t(index - 1); }
};

/// Reads "I/N"; nothing for anything else (no signs, spaces or I beyond N).
std::optional<BalanceShard> parseShard(const std::string& text);

/// What decides a report's battles and its text; shards of one run agree on all of it.
struct BalanceRun {
    int trials = 0;
    std::uint64_t seed = 0;
    double timeLimit = 0.0;
    double frameTime = 0.0;
    int firstMission = 0, lastMission = 0;  ///< 1..25
    std::size_t battles = 0;                ///< battles in the whole report
};

/// One played battle of a shard: its position in the report's list and what it was.
struct ShardBattle {
    std::size_t trial = 0;
    int mission = 0;  ///< 0..24
    bool allTroops = false;
    std::vector<ArmyPlacement> army;
    BattleOutcome outcome;
};

/// The shard's results as a JSON document (one line); numbers round-trip exactly.
std::string shardJson(const BalanceRun& run, const BalanceShard& shard, const std::vector<ShardBattle>& battles);

/// Reads the documents of `files`. On success `run` is their common run and `battles` holds
/// every battle of it, in the report's order. On failure returns false with one line in
/// `error` naming the file at fault: unreadable, not a shard document, of another run, a
/// shard missing or given twice, or a battle missing, repeated or in the wrong shard.
bool readShards(const std::vector<std::string>& files, BalanceRun& run, std::vector<ShardBattle>& battles,
                std::string& error);

/// Whether two armies are the same troops at the same places (the merge checks that the
/// report's list, made again from the run's seed and the content, is the one the shards played).
bool sameArmy(const std::vector<ArmyPlacement>& a, const std::vector<ArmyPlacement>& b);

/// Plays the battles of `all` that `shard` takes (through `play`, which runs a list of the
/// report's trials in place) and prints the shard's JSON document on standard output. The
/// status: 0, or 2 when a battle could not be played (its error is in the document too).
/// Trial is the report's own battle record: fields mission, allTroops, army and outcome.
template <typename Trial, typename Play>
int playShard(const std::vector<Trial>& all, const BalanceShard& shard, BalanceRun run, Play&& play) {
    std::vector<Trial> mine;
    std::vector<std::size_t> at;
    for (std::size_t t = 0; t < all.size(); ++t)
        if (shard.takes(t)) {
            mine.push_back(all[t]);
            at.push_back(t);
        }
    play(mine);
    std::vector<ShardBattle> out;
    int errors = 0;
    for (std::size_t k = 0; k < mine.size(); ++k) {
        out.push_back({at[k], mine[k].mission, mine[k].allTroops, mine[k].army, mine[k].outcome});
        errors += mine[k].outcome.result == BattleOutcome::Result::Error ? 1 : 0;
    }
    run.battles = all.size();
    std::printf("%s\n", shardJson(run, shard, out).c_str());
    if (errors > 0) std::fprintf(stderr, "balance: %d battles of this shard could not be played\n", errors);
    return errors > 0 ? 2 : 0;
}

/// Gives every trial of `all` (the report's list, made again) its outcome from the merged
/// shards. False, with one line on standard error, when the lists differ: the shards were
/// played on other content, or by another version of the game.
template <typename Trial>
bool takeShardOutcomes(std::vector<Trial>& all, const std::vector<ShardBattle>& merged) {
    for (std::size_t t = 0; t < all.size(); ++t) {
        if (merged.size() != all.size() || merged[t].mission != all[t].mission ||
            merged[t].allTroops != all[t].allTroops || !sameArmy(merged[t].army, all[t].army)) {
            std::fprintf(stderr,
                         "balance-merge: battle %zu is not the one the shards played; merge with the content and the "
                         "version of the game they ran\n",
                         t);
            return false;
        }
        all[t].outcome = merged[t].outcome;
    }
    return true;
}

}  // namespace cf
