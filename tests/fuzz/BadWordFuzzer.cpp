// The filter's tests on an arbitrary word file and text (the input is the word
// file, a zero byte, then the text): the containment test agrees with a plain
// search over the words, an exact match is also contained, and the exact test
// agrees with a plain comparison.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/adbridge/BadWordList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view file = input.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const auto words = cf::splitWordFile(file);
    const bool have = cf::containsAnyWord(words, text);
    const bool is = cf::equalsAnyWord(words, text);
    bool plainHave = false, plainIs = false;
    for (const std::string& w : words) {
        for (size_t at = 0; !plainHave && at + w.size() <= text.size(); ++at)
            plainHave = text.compare(at, w.size(), w) == 0;
        plainIs = plainIs || text == w;
    }
    if (have != plainHave || is != plainIs || (is && !have)) std::abort();
    return 0;
}
