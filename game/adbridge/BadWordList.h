#pragma once
// The blocked-word list of the sensitive-word filter: how the word file splits
// into words, and the containment and exact tests. Comparisons are byte for
// byte on UTF-8 text, which is character for character.
#include <string>
#include <string_view>
#include <vector>

namespace cf {

/// Splits a word file at every ideographic comma (U+3001), comma and line feed. Pieces are
/// kept as they are: nothing is trimmed, empty pieces stay (a separator at the end gives an
/// empty last word) and a carriage return before a line feed stays on its word.
std::vector<std::string> splitWordFile(std::string_view text);
/// True when some word occurs inside `text` (the empty word occurs in every text).
bool containsAnyWord(const std::vector<std::string>& words, std::string_view text);
/// True when `text` equals some word.
bool equalsAnyWord(const std::vector<std::string>& words, std::string_view text);

}  // namespace cf
