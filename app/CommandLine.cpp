/*
 * Turns command-line words into checked values, with nullopt for failure; gameMain's parse prints
 * its own message for a bad number, and only the file reader supplies a reason.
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
    // strtod leaves errno alone on success, so a stale ERANGE would refuse a good value.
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

std::optional<std::string> readRegularFile(const std::string& path, std::string& error) {
    // With an error_code, a failed lookup is reported here instead of thrown.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = std::filesystem::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    // The test is on in, not ss: copying an empty file sets ss's failbit, yet the empty string is
    // a valid result.
    if (!in || in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return ss.str();
}

}  // namespace cf
