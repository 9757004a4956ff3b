// The game-script parser on arbitrary text: it either returns lines or an
// error naming a line, and the lines it returns come in the order of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto lines = cf::parseScript(text, error);
    if (!lines) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    int previous = 0;
    for (const auto& line : *lines) {
        if (line.number <= previous) std::abort();
        previous = line.number;
    }
    return 0;
}
