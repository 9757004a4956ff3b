/*
 * Turns one slice of a balance run into a JSON document and puts a complete set of such documents
 * back together. Each document carries the settings of its run next to its battles, and the first
 * file read fixes the settings that the others must match exactly. Battles are identified by their
 * trial number within the whole run, which is also their place in the merged list, so the files
 * may come in any order. Reading checks every field before it is used and reports the first
 * problem together with the file it came from.
 */
#include "app/sim/BalanceShards.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace cf {

namespace {

constexpr const char* kFormat = "clashfield-balance-shard";
// Readers demand exactly this number, so a change to the document's layout needs a new one.
constexpr int kVersion = 1;
// Limits the count both on the command line and in a file, so a damaged file cannot ask for a huge
// table of shards.
constexpr int kMaxShards = 100000;

// The keys must stay the same as those in readRun.
nlohmann::json runJson(const BalanceRun& r) {
    return {{"trials", r.trials},       {"seed", r.seed},   {"timeLimit", r.timeLimit}, {"frameTime", r.frameTime},
            {"firstMission", r.firstMission}, {"lastMission", r.lastMission}, {"battles", r.battles}};
}

// Comparing the doubles exactly is fine here: JSON output keeps them exact, so shards of one run
// hold identical values.
bool sameRun(const BalanceRun& a, const BalanceRun& b) {
    return a.trials == b.trials && a.seed == b.seed && a.timeLimit == b.timeLimit && a.frameTime == b.frameTime &&
           a.firstMission == b.firstMission && a.lastMission == b.lastMission && a.battles == b.battles;
}

// Typed reads that fail instead of throwing or truncating.
template <typename T>
bool get(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // Has to be tested first: bool also counts as an unsigned type and would otherwise be read as
    // a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
        out = it->get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) return false;
        out = it->get<T>();
        if (!std::isfinite(double(out))) return false;
    } else if constexpr (std::is_unsigned_v<T>) {
        // A negative number is stored as a signed integer and is therefore refused here, instead
        // of wrapping round to a huge value.
        if (!it->is_number_unsigned()) return false;
        out = it->get<T>();
    } else {
        if (!it->is_number_integer()) return false;
        // Read at 64 bits and then compared with the limits of T, so 3000000000 fails for an int.
        const auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        out = static_cast<T>(v);
    }
    return true;
}

// Besides the types, checks that the settings agree with each other: `battles` must be missions
// times two rosters times trials, so missions 1-25 with 8 trials need 25 * 2 * 8 = 400. readShards
// sizes its lists by this number.
bool readRun(const nlohmann::json& j, BalanceRun& r) {
    return j.is_object() && get(j, "trials", r.trials) && get(j, "seed", r.seed) && get(j, "timeLimit", r.timeLimit) &&
           get(j, "frameTime", r.frameTime) && get(j, "firstMission", r.firstMission) &&
           get(j, "lastMission", r.lastMission) && get(j, "battles", r.battles) && r.trials >= 1 &&
           r.firstMission >= 1 && r.firstMission <= r.lastMission && r.lastMission <= 25 &&
           r.battles == std::size_t(r.lastMission - r.firstMission + 1) * 2 * std::size_t(r.trials);
}

bool readOutcome(const nlohmann::json& j, BattleOutcome& o) {
    int result = 0;
    // The range is checked before the cast to the enum. Error serves as the highest value, so a
    // result added after it would be refused until this line changes.
    if (!j.is_object() || !get(j, "result", result) || result < 0 || result > int(BattleOutcome::Result::Error))
        return false;
    o.result = BattleOutcome::Result(result);
    return get(j, "duration", o.duration) && get(j, "humansPlaced", o.humansPlaced) && get(j, "refused", o.refused) &&
           get(j, "moneyLeft", o.moneyLeft) && get(j, "orcsAtStart", o.orcsAtStart) &&
           get(j, "humansLeft", o.humansLeft) && get(j, "orcsLeft", o.orcsLeft) && get(j, "hash", o.hash);
}

// Each entry is a triple [troop, x, z], such as [8, -3.5, 12.0]. Entries are appended, so `army`
// should come in empty; after a false return it may hold the part read so far.
bool readArmy(const nlohmann::json& j, std::vector<ArmyPlacement>& army) {
    if (!j.is_array()) return false;
    for (const auto& e : j) {
        ArmyPlacement p;
        if (!e.is_array() || e.size() != 3 || !e[0].is_number_integer() || !e[1].is_number() || !e[2].is_number())
            return false;
        p.troop = e[0].get<int>();
        p.x = e[1].get<float>();
        p.z = e[2].get<float>();
        army.push_back(p);
    }
    return true;
}

}  // namespace

std::optional<BalanceShard> parseShard(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto i = integerArg(text.substr(0, slash).c_str(), 1, kMaxShards);
    const auto n = integerArg(text.substr(slash + 1).c_str(), 1, kMaxShards);
    if (!i || !n || *i > *n) return std::nullopt;
    return BalanceShard{int(*i), int(*n)};
}

// Writes the document as a single line. The keys are those that readShards and its helpers look
// up, so both sides must change together.
std::string shardJson(const BalanceRun& run, const BalanceShard& shard, const std::vector<ShardBattle>& battles) {
    nlohmann::json list = nlohmann::json::array();
    for (const ShardBattle& b : battles) {
        nlohmann::json army = nlohmann::json::array();
        // Floats widen to doubles exactly, and read back to the same floats.
        for (const ArmyPlacement& p : b.army) army.push_back({p.troop, double(p.x), double(p.z)});
        const BattleOutcome& o = b.outcome;
        list.push_back({{"trial", b.trial},
                        {"mission", b.mission},
                        {"allTroops", b.allTroops},
                        {"army", army},
                        {"outcome",
                         {{"result", int(o.result)},
                          {"duration", o.duration},
                          {"humansPlaced", o.humansPlaced},
                          {"refused", o.refused},
                          {"moneyLeft", o.moneyLeft},
                          {"orcsAtStart", o.orcsAtStart},
                          {"humansLeft", o.humansLeft},
                          {"orcsLeft", o.orcsLeft},
                          {"hash", o.hash}}}});
    }
    return nlohmann::json{{"format", kFormat},   {"version", kVersion}, {"shard", shard.index},
                          {"shards", shard.count}, {"run", runJson(run)}, {"battles", list}}
        .dump();
}

// On success battles[t] holds trial t of the run. On failure `error` is set, and `run` and
// `battles` may be partly filled, so the caller must not use them.
bool readShards(const std::vector<std::string>& files, BalanceRun& run, std::vector<ShardBattle>& battles,
                std::string& error) {
    if (files.empty()) {
        error = "no shard files given";
        return false;
    }
    // Stays 0 until a first file has been accepted, which is how the loop below recognises it.
    int count = 0;
    std::vector<std::string> shardFile;  // by shard index - 1: the file that brought it
    std::vector<bool> seen;
    battles.clear();
    for (const std::string& file : files) {
        // Returns false so that each check can set the message and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = file + ": " + why;
            return false;
        };
        std::string why;
        const std::optional<std::string> text = readRegularFile(file, why);
        if (!text) return fail(why);
        // With exceptions turned off, malformed text gives a discarded value, which the next line
        // tests for.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || j.value("format", "") != kFormat)
            return fail("not a balance shard (clashfield-sim --balance ... --shard I/N writes them)");
        int version = 0, index = 0, n = 0;
        if (!get(j, "version", version) || version != kVersion)
            return fail("shard format version " + std::to_string(version) + ", this program reads " + std::to_string(kVersion));
        BalanceRun r;
        if (!get(j, "shard", index) || !get(j, "shards", n) || n < 1 || n > kMaxShards || index < 1 || index > n ||
            !readRun(j.value("run", nlohmann::json()), r) || !j.contains("battles") || !j["battles"].is_array())
            return fail("damaged shard document");
        // The first file sets the run and the size of the lists; each later one has to agree with
        // it in the shard count and every setting.
        if (count == 0) {
            count = n;
            run = r;
            shardFile.assign(std::size_t(n), "");
            seen.assign(r.battles, false);
            battles.assign(r.battles, ShardBattle{});
        } else if (n != count || !sameRun(r, run)) {
            return fail("comes from another run than " + files.front() + " (shard count, seed, trials, missions, "
                        "time limit or frame time differ)");
        }
        // Catches the same file given twice as well as two files for the same slice.
        if (!shardFile[std::size_t(index - 1)].empty())
            return fail("shard " + std::to_string(index) + "/" + std::to_string(n) + " was given already by " +
                        shardFile[std::size_t(index - 1)]);
        shardFile[std::size_t(index - 1)] = file;
        const BalanceShard shard{index, n};
        // Counts the trials that belong to this shard by asking `takes` about each one, so the
        // rule for dividing them up is not repeated here.
        std::size_t expected = 0;
        for (std::size_t t = 0; t < r.battles; ++t) expected += shard.takes(t) ? 1 : 0;
        if (j["battles"].size() != expected)
            return fail("holds " + std::to_string(j["battles"].size()) + " battles, shard " + std::to_string(index) + "/" +
                        std::to_string(n) + " of this run has " + std::to_string(expected));
        for (const auto& e : j["battles"]) {
            ShardBattle b;
            if (!e.is_object() || !get(e, "trial", b.trial) || !get(e, "mission", b.mission) ||
                !get(e, "allTroops", b.allTroops) || !readArmy(e.value("army", nlohmann::json()), b.army) ||
                !readOutcome(e.value("outcome", nlohmann::json()), b.outcome))
                return fail("damaged battle entry");
            // The bound is tested first, because the trial number comes from the file and indexes
            // `seen` and `battles` below.
            if (b.trial >= r.battles || !shard.takes(b.trial))
                return fail("battle " + std::to_string(b.trial) + " does not belong to shard " + std::to_string(index) +
                            "/" + std::to_string(n));
            // Together with the exact count and the ownership test above, this means that an
            // accepted file holds each battle of its shard exactly once.
            if (seen[b.trial]) return fail("battle " + std::to_string(b.trial) + " is listed twice");
            seen[b.trial] = true;
            battles[b.trial] = std::move(b);
        }
    }
    // Every file given was sound by itself; what remains is a shard that nobody gave. The lowest
    // missing one is reported.
    for (int i = 0; i < count; ++i)
        if (shardFile[std::size_t(i)].empty()) {
            error = "shard " + std::to_string(i + 1) + "/" + std::to_string(count) + " is missing";
            return false;
        }
    return true;
}

// The order counts, since armies are placed in order. Coordinates are compared exactly, which
// works because they pass through the JSON unchanged.
bool sameArmy(const std::vector<ArmyPlacement>& a, const std::vector<ArmyPlacement>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].troop != b[i].troop || a[i].x != b[i].x || a[i].z != b[i].z) return false;
    return true;
}

}  // namespace cf
