/*
 * Lists, moves and deletes replay files in a main folder and its kept folder, with the main
 * folder's path as its only state. list() reads and parses each .cfr file afresh, turns it into a
 * ShelfEntry and sorts the entries by recording time. keep() and remove() act on the path stored
 * in an entry, so an entry tells of the disk only as it was at that list(): after a move its path
 * and kept flag are out of date and the list must be taken again.
 */
#include "game/browser/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>

#include "engine/core/TextFile.h"
#include "game/battle/PrefKeys.h"
#include "game/replay/ReplaySystem.h"

namespace cf {

namespace fs = std::filesystem;

namespace {

// The recording time a replay's name starts with ("battle-MILLIS-..."); else the file's time.
std::int64_t recordedAt(const fs::path& p) {
    const std::string name = p.filename().string();
    const std::string prefix = "battle-";
    if (name.starts_with(prefix)) {
        std::int64_t ms = 0;
        const char* b = name.data() + prefix.size();
        const char* e = name.data() + name.size();
        // Parsing stops at the first character that is no digit: "battle-1700000000000-x.cfr"
        // gives 1700000000000. No digits, a number too large for 64 bits, or one not above zero
        // falls through to the file's time.
        auto r = std::from_chars(b, e, ms);
        if (r.ec == std::errc() && r.ptr != b && ms > 0) return ms;
    }
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    if (ec) return 0;
    // The file clock and the system clock differ by a fixed offset: carry the time across.
    const auto sys = std::chrono::system_clock::now() +
                     std::chrono::duration_cast<std::chrono::system_clock::duration>(t - fs::file_time_type::clock::now());
    return std::chrono::duration_cast<std::chrono::milliseconds>(sys.time_since_epoch()).count();
}

void collect(const fs::path& folder, bool kept, std::vector<ShelfEntry>& out) {
    std::error_code ec;
    // A folder that does not exist yet sets ec and gives no entries. An error from is_regular_file
    // skips just that file, because increment() sets ec anew before the loop tests it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".cfr" || !it->is_regular_file(ec)) continue;
        ShelfEntry e;
        std::string error;
        // describe() replaces the whole entry, so path, kept and millis have to be filled in after
        // it.
        if (auto r = ReplayShelf::read(it->path().string(), error)) e = ReplayShelf::describe(*r);
        else e.error = error;
        e.path = it->path().string();
        e.kept = kept;
        e.millis = recordedAt(it->path());
        out.push_back(std::move(e));
    }
}

}  // namespace

ReplayShelf::ReplayShelf(std::string folder) : m_folder(std::move(folder)) {}

std::string ReplayShelf::keptFolder() const { return m_folder + "/" + ReplaySystem::kKeptFolder; }

std::vector<ShelfEntry> ReplayShelf::list() const {
    std::vector<ShelfEntry> out;
    if (m_folder.empty()) return out;
    collect(m_folder, false, out);
    collect(keptFolder(), true, out);
    std::stable_sort(out.begin(), out.end(), [](const ShelfEntry& a, const ShelfEntry& b) {
        if (a.millis != b.millis) return a.millis > b.millis;
        // Equal times fall back to the name, descending, so the order does not hang on how the
        // folder is walked.
        return fs::path(a.path).filename() > fs::path(b.path).filename();
    });
    return out;
}

bool ReplayShelf::keep(const ShelfEntry& entry, bool keep, std::string& error) const {
    if (entry.kept == keep) return true;
    const fs::path to = fs::path(keep ? keptFolder() : m_folder) / fs::path(entry.path).filename();
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) {
        error = "cannot create " + to.parent_path().string() + ": " + ec.message();
        return false;
    }
    // A rename can silently replace a file of the same name, so a taken name is refused first.
    if (fs::exists(to, ec)) {
        error = to.string() + " exists already";
        return false;
    }
    fs::rename(entry.path, to, ec);
    if (ec) {
        error = "cannot move " + entry.path + ": " + ec.message();
        return false;
    }
    return true;
}

bool ReplayShelf::remove(const ShelfEntry& entry, std::string& error) const {
    std::error_code ec;
    if (!fs::remove(entry.path, ec)) {
        // remove() also returns false without an error code when there was no such file, hence the
        // second wording.
        error = "cannot delete " + entry.path + (ec ? ": " + ec.message() : ": it is gone");
        return false;
    }
    return true;
}

std::optional<Replay> ReplayShelf::read(const std::string& path, std::string& error) {
    const auto text = readRegularFile(path, error, Replay::kMaxFileBytes);
    if (!text) return std::nullopt;
    return parseReplay(*text, error);
}

ShelfEntry ReplayShelf::describe(const Replay& r) {
    ShelfEntry e;
    e.mission = r.pref(keys::kMissions) == 1;
    // The pref counts from 0 and the list from 1: 0 becomes 1, and a value past the end becomes
    // kMissionCount. It is filled in for sandbox battles too, so check `mission` first.
    e.missionNumber = std::clamp(r.pref(keys::kCurrentMission), 0, keys::kMissionCount - 1) + 1;
    e.outcome = r.outcome;
    e.steps = r.endStep;
    for (const ReplayAction& a : r.actions) {
        if (a.command.kind == BattleCommand::Kind::Place) ++e.units;
        // 64 bits: a file may hold any 32-bit fill size, many times over.
        if (a.command.kind == BattleCommand::Kind::MassFill) e.units += 2 * std::int64_t(std::max(a.command.count, 0));
    }
    return e;
}

}  // namespace cf
