/*
 * Checks a path's type and size before reading its bytes, and escapes text for display. The reader
 * reports a failure through `error` and an empty optional, and leaves `error` untouched on
 * success.
 */
#include "engine/core/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cf {

std::optional<std::string> readRegularFile(const std::string& path, std::string& error, std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = "no such file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = fs::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    // A failed size query is let through here; the length of what was read is checked below.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    // Tests `in`, not `ss`: inserting an empty file's buffer sets failbit on `ss`, yet an empty
    // file is a valid result.
    if (!in || in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // The file may have grown between the size check and the read.
    if (ss.str().size() > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return ss.str();
}

std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The backslash is escaped too, as \x5c, so a literal \x41 in the text can't be taken for
        // an escaped byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace cf
