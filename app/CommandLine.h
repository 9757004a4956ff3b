#pragma once
// Strict readers for command-line values: the whole word must be the value,
// and a value outside its range is refused rather than wrapped or clamped.
#include <optional>
#include <string>

#include "engine/core/TextFile.h"

namespace cf {

/// A finite number in lo..hi written as the whole of `text` ("nan", "1e999", "5x" are refused).
std::optional<double> numberArg(const char* text, double lo, double hi);
/// A decimal integer in lo..hi written as the whole of `text`.
std::optional<long long> integerArg(const char* text, long long lo, long long hi);

}  // namespace cf
