// The replay file reader on arbitrary bytes: it refuses with one printable line, or the
// replay it returns is within the game's bounds and writes back to a file that reads as
// the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/replay/Replay.h"

namespace {

bool printableLine(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = cf::parseReplay(text, error);
    if (!replay) {
        if (!printableLine(error)) std::abort();
        return 0;
    }
    if (replay->endStep < 1 || replay->endStep > cf::Replay::kLongestBattleSteps) std::abort();
    for (const cf::ReplayAction& a : replay->actions)
        if (a.step < 1 || a.step > replay->endStep) std::abort();
    const std::string again = cf::formatReplay(*replay);
    const auto reread = cf::parseReplay(again, error);
    if (!reread || cf::formatReplay(*reread) != again) std::abort();
    return 0;
}
