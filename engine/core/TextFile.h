#pragma once
// Reading a file that came from outside (a command line, a script, a dropped file):
// only a regular file is opened, so a folder, a device (/dev/zero) or a FIFO is refused
// at once instead of blocking or reading without end, and its size is capped.
#include <cstdint>
#include <optional>
#include <string>

namespace cf {

/// The bytes of the regular file at `path`, at most `maxBytes` of them; nothing, with
/// `error` saying why (missing, a folder, not a regular file, too large, unreadable).
std::optional<std::string> readRegularFile(const std::string& path, std::string& error,
                                           std::uintmax_t maxBytes = UINTMAX_MAX);

/// `text` with every byte outside printable ASCII written as \xHH, for error lines that
/// quote outside input.
std::string printable(const std::string& text);

}  // namespace cf
