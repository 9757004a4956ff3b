#pragma once
// Strict readers and exact writers for numbers in text files: the whole word must
// be the number, and a float or double written here reads back bit for bit.
#include <cstdint>
#include <optional>
#include <string>

namespace cf {

/// A decimal integer that is the whole of `s`, in the range of int64.
std::optional<std::int64_t> readInt64(const std::string& s);
/// A decimal integer that is the whole of `s`, in the range of int32.
std::optional<int> readInt32(const std::string& s);
/// A finite number that is the whole of `s`, with |value| <= limit.
std::optional<double> readDouble(const std::string& s, double limit);
std::optional<float> readFloat(const std::string& s, float limit);

/// Nine significant digits: every float back exactly.
std::string exactText(float v);
/// Seventeen significant digits: every double back exactly.
std::string exactText(double v);

}  // namespace cf
