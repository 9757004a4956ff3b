/*
 * Splits a word list into words and tests a text against them, either for a word inside it or for
 * an exact match.
 */
#include "game/adbridge/BadWordList.h"

#include <algorithm>

namespace cf {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty word.
std::vector<std::string> splitWordFile(std::string_view text) {
    static constexpr std::string_view kIdeographicComma = "\xE3\x80\x81";  // U+3001 in UTF-8
    std::vector<std::string> words;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        size_t separator = 0;
        // The ideographic comma takes three bytes, so the scan then moves on by three.
        if (text[i] == ',' || text[i] == '\n') separator = 1;
        else if (text.substr(i, kIdeographicComma.size()) == kIdeographicComma) separator = kIdeographicComma.size();
        if (separator == 0) {
            ++i;
            continue;
        }
        words.emplace_back(text.substr(start, i - start));
        i += separator;
        start = i;
    }
    words.emplace_back(text.substr(start));
    return words;
}

bool containsAnyWord(const std::vector<std::string>& words, std::string_view text) {
    return std::any_of(words.begin(), words.end(),
                       [text](const std::string& w) { return text.find(w) != std::string_view::npos; });
}

// The whole text must equal a word: with the word "ab", "abc" fails here but passes
// containsAnyWord.
bool equalsAnyWord(const std::vector<std::string>& words, std::string_view text) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace cf
