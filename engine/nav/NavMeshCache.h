#pragma once
// Finished navigation meshes by the hash of what they were built from, so a field
// built once is not voxelised again: kept in memory for the process, and in a
// folder for later runs when one is set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cf {

class NavMeshCache {
public:
    /// Packed mesh data built from inputs hashing to `key`, from memory or the folder;
    /// none when absent. A damaged or foreign file is ignored (one log line).
    static std::optional<std::vector<unsigned char>> find(std::uint64_t key);
    /// Keeps `data` under `key` in memory (the last few fields) and writes it to the folder.
    static void store(std::uint64_t key, const std::vector<unsigned char>& data);
    /// Folder for meshes that outlive the process; empty (the default) keeps them in memory only.
    static void setFolder(std::string folder);
    /// Forgets what is kept in memory (the folder stays as it is).
    static void clearMemory();
};

}  // namespace cf
