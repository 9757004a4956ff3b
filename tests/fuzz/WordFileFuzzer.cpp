// The blocked-word file's split on arbitrary bytes: the pieces and the
// separators between them give the text back exactly, and no piece holds a
// separator.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/adbridge/BadWordList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto words = cf::splitWordFile(text);
    if (words.empty()) std::abort();
    static constexpr std::string_view kIdeographicComma = "\xE3\x80\x81";
    size_t at = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.find(',') != std::string::npos || w.find('\n') != std::string::npos ||
            w.find(kIdeographicComma) != std::string::npos)
            std::abort();
        if (text.substr(at, w.size()) != w) std::abort();
        at += w.size();
        if (i + 1 == words.size()) break;
        // Between two pieces stands exactly one separator.
        if (text.substr(at, 1) == "," || text.substr(at, 1) == "\n") at += 1;
        else if (text.substr(at, kIdeographicComma.size()) == kIdeographicComma) at += kIdeographicComma.size();
        else std::abort();
    }
    if (at != text.size()) std::abort();
    return 0;
}
