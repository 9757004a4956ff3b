#include "app/InstallPaths.h"

#include <filesystem>
#include <system_error>

#ifndef CLASHFIELD_DEFAULT_CONTENT
#define CLASHFIELD_DEFAULT_CONTENT "content"  // relative to the working folder
#endif
#ifndef CLASHFIELD_SOUND_DIR
#define CLASHFIELD_SOUND_DIR "sounds"  // relative to the working folder
#endif

namespace cf {

namespace fs = std::filesystem;

std::string installedDataFolderFor(const std::string& executable) {
    if (executable.empty()) return {};
    std::error_code ec;
    const fs::path share = fs::path(executable).parent_path().parent_path() / "share" / "clashfield";
    if (!fs::is_directory(share / "content", ec)) return {};
    const fs::path clean = fs::weakly_canonical(share, ec);
    return (ec ? share : clean).string();
}

std::string installedDataFolder() {
    // Resolved once, from the executable's real path: a symbolic link to it
    // elsewhere still finds the data beside the real file.
    static const std::string folder = [] {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : installedDataFolderFor(self.string());
    }();
    return folder;
}

std::string defaultContentFolder() {
    const std::string installed = installedDataFolder();
    return installed.empty() ? std::string(CLASHFIELD_DEFAULT_CONTENT) : installed + "/content";
}

std::string defaultSoundFolder() {
    const std::string installed = installedDataFolder();
    return installed.empty() ? std::string(CLASHFIELD_SOUND_DIR) : installed + "/sounds";
}

}  // namespace cf
