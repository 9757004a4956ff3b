#pragma once
// Integer arithmetic that stops at the limits of int instead of overflowing:
// for counters and balances that only ever grow (diamonds, money, counts).
#include <cstdint>
#include <limits>

namespace cf {

/// `a + b`, held at INT_MAX or INT_MIN where the true sum lies beyond them.
constexpr int addSaturated(int a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace cf
