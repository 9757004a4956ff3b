/*
 * Picks the data folder from the environment, falling back to a folder under the working
 * directory, and creates folders on request.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace cf {

std::string dataFolder() {
    // A variable set to an empty string counts as unset.
    if (const char* d = std::getenv("CLASHFIELD_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/clashfield";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/clashfield";
    return "./clashfield-data";
}

bool ensureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the error code, since create_directories also returns false for a folder that
    // already exists.
    if (ec) {
        Log::info("cannot create folder " + path + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace cf
