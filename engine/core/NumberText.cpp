/*
 * Converts text to numbers with the C library's strto* functions and numbers to text with
 * snprintf. Each reader yields nothing for empty text, for characters left after the number and
 * for values out of range.
 */
#include "engine/core/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cf {

std::optional<std::int64_t> readInt64(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so a stale error would reject a good
    // number.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::optional<int> readInt32(const std::string& s) {
    const auto v = readInt64(s);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> readDouble(const std::string& s, double limit) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Words such as "inf" and "nan" parse, and overflow gives infinity, so isfinite turns them
    // away even under an infinite limit.
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

std::optional<float> readFloat(const std::string& s, float limit) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

std::string exactText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string exactText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace cf
