/*
 * Writes a recorded battle as checksummed text and reads it back. The writer builds the whole body
 * first and then appends a hash of it. The reader works from the outside in: header and version,
 * then the checksum, then the records line by line, and last the actions against the end step. It
 * fills a local Replay and returns it only when all these stages pass; otherwise the caller gets
 * an empty optional and a message in `error`. Writer and reader must change together, since the
 * reader matches the words the writer puts on each line.
 */
#include "game/replay/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/NumberText.h"
#include "engine/core/TextFile.h"

namespace cf {

namespace {

constexpr const char* kMagic = "clashfield-replay";

std::uint64_t fnv1a(const char* data, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes above 127 from sign-extending where char is signed, which would
        // flip the upper bits of the hash and make it differ between platforms.
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// On failure `out` keeps its old value.
bool toInt64(const std::string& s, std::int64_t& out) {
    const auto v = readInt64(s);
    if (v) out = *v;
    return v.has_value();
}

bool toInt(const std::string& s, int& out) {
    const auto v = readInt32(s);
    if (v) out = *v;
    return v.has_value();
}

// Sixteen hex digits fill exactly 64 bits, so the length test also rules out overflow. `out` is
// overwritten even when a stray character then makes the result false.
bool toHash(const std::string& s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 16);
    return *end == '\0';
}

// Accepts 1 to 64 characters without spaces or control characters, so the value stays one word
// when a line is split. Where char is signed, bytes above 127 are negative and are refused too.
bool isToken(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (c <= ' ' || c == 127) return false;
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string actionText(const ReplayAction& a) {
    return (a.before ? "before " : "step ") + std::to_string(a.step) + " " + commandText(a.command);
}

// Reads one "step N ..." or "before N ..." line into `a`; false with `error` set.
bool parseAction(const std::vector<std::string>& w, int version, ReplayAction& a, std::string& error) {
    // The size test comes first because w[1] and w[2] are read without further checks.
    if (w.size() < 3 || !toInt64(w[1], a.step) || a.step < 1) {
        error = "a " + w[0] + " line without a step number of 1 or more";
        return false;
    }
    a.before = w[0] == "before";
    // The first version knew fewer actions: what it did not write, it cannot hold.
    static const std::vector<std::string> newer{"fill", "potion", "tutorial", "speed"};
    if (version < 2 && std::find(newer.begin(), newer.end(), w[2]) != newer.end()) {
        error = "an action \"" + w[2] + "\" in a version 1 file";
        return false;
    }
    // The command starts at word 2, after the record word and the step number.
    auto command = parseCommandWords(w, 2, error);
    if (!command) return false;
    a.command = *command;
    return true;
}

}  // namespace

// A linear search in recorded order, so the first entry wins if a key appears twice.
int Replay::pref(const std::string& key, int fallback) const {
    for (const auto& [k, v] : prefs)
        if (k == key) return v;
    return fallback;
}

std::string hashText(std::uint64_t hash) {
    // Needs 17 bytes: 16 digits and the terminating zero.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, hash);
    return buf;
}

// Nothing is validated here: a pref key or outcome containing a space would be written, but
// parseReplay would refuse the line.
std::string formatReplay(const Replay& r) {
    std::string body = std::string(kMagic) + " " + std::to_string(Replay::kVersion) + "\n";
    body += "seed " + std::to_string(r.seed) + "\n";
    for (const auto& [key, value] : r.prefs) body += "pref " + key + " " + std::to_string(value) + "\n";
    for (const ReplayAction& a : r.actions) body += actionText(a) + "\n";
    body += "end " + std::to_string(r.endStep) + " " + r.outcome + " " + hashText(r.hash) + (r.endsBefore ? " before" : "") +
            "\n";
    // The hash covers the body including its last newline, the same range parseReplay hashes.
    return body + "check " + hashText(fnv1a(body.data(), body.size())) + "\n";
}

std::optional<Replay> parseReplay(const std::string& text, std::string& error) {
    const std::size_t firstEnd = text.find('\n');
    const std::vector<std::string> head = words(text.substr(0, firstEnd));
    if (head.size() != 2 || head[0] != kMagic) {
        error = "not a replay file";
        return std::nullopt;
    }
    int version = 0;
    // Tested before the checksum, so a file from another format version is reported as such and
    // not as damaged.
    if (!toInt(head[1], version) || version < Replay::kOldestVersion || version > Replay::kVersion) {
        error = "format version " + printable(head[1]) + ", this game reads versions " +
                std::to_string(Replay::kOldestVersion) + " to " + std::to_string(Replay::kVersion);
        return std::nullopt;
    }
    // The checksum line closes the file; without it the file was cut short.
    const std::size_t checkAt = text.rfind("\ncheck ");
    if (checkAt == std::string::npos) {
        error = "the file ends early (truncated)";
        return std::nullopt;
    }
    std::uint64_t sum = 0;
    // "\ncheck " is 7 characters long, so the digits start at checkAt + 7. The hashed range is
    // checkAt + 1 bytes, which takes in the newline before "check".
    const std::string checkLine = text.substr(checkAt + 7, text.find('\n', checkAt + 1) - (checkAt + 7));
    if (!toHash(checkLine, sum) || sum != fnv1a(text.data(), checkAt + 1)) {
        error = "the file is damaged (its checksum does not match)";
        return std::nullopt;
    }

    Replay r;
    bool ended = false, seeded = false;
    // Cut before the check line, which would otherwise be refused as text after the end line.
    std::istringstream in(text.substr(0, checkAt + 1));
    std::string line;
    std::getline(in, line);  // the header, read above
    for (int number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (ended) return fail("text after the end line");
        // A second seed line fails this condition and drops through to the unknown record error.
        if (w[0] == "seed" && w.size() == 2 && !seeded) {
            std::int64_t s = 0;
            // The seed is written unsigned, so 9223372036854775808 (2^63) and above do not fit the
            // signed read and go through strtoull.
            if (!toInt64(w[1], s)) {
                char* end = nullptr;
                r.seed = std::strtoull(w[1].c_str(), &end, 10);
                if (*end != '\0') return fail("a seed that is not a number");
            } else {
                r.seed = static_cast<std::uint64_t>(s);
            }
            seeded = true;
        } else if (w[0] == "pref" && w.size() == 3 && isToken(w[1])) {
            int v = 0;
            if (!toInt(w[2], v)) return fail("a stored value that is not a 32-bit integer");
            r.prefs.emplace_back(w[1], v);
        } else if (w[0] == "step" || w[0] == "before") {
            ReplayAction a;
            std::string why;
            if (!parseAction(w, version, a, why)) return fail(why);
            // Within a step, what came before it precedes what happened in it.
            if (!r.actions.empty() && (a.step < r.actions.back().step ||
                                       (a.step == r.actions.back().step && a.before && !r.actions.back().before)))
                return fail("steps out of order");
            // Equal steps keep their file order: "before 5", "step 5", "step 5", "before 6"
            // passes, while "before 5" after "step 5" was refused above.
            r.actions.push_back(std::move(a));
        } else if (w[0] == "end" && (w.size() == 4 || (w.size() == 5 && w[4] == "before"))) {
            if (!toInt64(w[1], r.endStep) || r.endStep < 1 || !isToken(w[2]) || !toHash(w[3], r.hash))
                return fail("an end line that does not read \"end STEP OUTCOME HASH [before]\"");
            // The limit is 24 * 3600 * 60 = 5184000 steps, and an end at exactly that step is
            // accepted.
            if (r.endStep > Replay::kLongestBattleSteps)
                return fail("an end at step " + w[1] + ", beyond the longest battle a replay holds (" +
                            std::to_string(Replay::kLongestBattleSteps) + " steps, a day)");
            r.outcome = w[2];
            r.endsBefore = w.size() == 5;
            ended = true;
        } else {
            return fail("unknown record \"" + printable(w[0]) + "\"");
        }
    }
    if (!ended) {
        error = "the file ends early (no end line)";
        return std::nullopt;
    }
    // Has to wait until the end line is read. With "end 10 ... before", a "before 10" action is
    // kept but "step 10" is refused, as step 10 never began; without the suffix both are kept.
    for (const ReplayAction& a : r.actions)
        if (a.step > r.endStep || (a.step == r.endStep && r.endsBefore && !a.before)) {
            error = "an action at step " + std::to_string(a.step) + " lies beyond the battle's end at step " +
                    std::to_string(r.endStep);
            return std::nullopt;
        }
    return r;
}

}  // namespace cf
