/*
 * Reads one command-line word with the C parser, then accepts the result only if the parser
 * stopped at the terminator, reported no range error and landed within the bounds; anything else
 * gives an empty optional.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cf {

std::optional<double> numberArg(const char* text, double lo, double hi) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // A successful strtod leaves errno alone, so a stale ERANGE would refuse a good value.
    errno = 0;
    const double v = std::strtod(text, &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<long long> integerArg(const char* text, long long lo, long long hi) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace cf
