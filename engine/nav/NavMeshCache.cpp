/*
 * Holds packed mesh data under a 64-bit key in two layers: a short in-memory list shared by the
 * whole process and, once a folder is set, one checksummed file per key. A lookup tries memory
 * first, then the file, and what the file yields is kept in memory too; storing fills both. One
 * mutex guards the list and the folder name, and the public calls hold it to their end, disk work
 * included.
 */
#include "engine/nav/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace cf {

namespace {

// A file: magic, key, data size, FNV-1a of the data, then the data.
constexpr char kMagic[8] = {'C', 'F', 'N', 'A', 'V', 'M', '1', '\n'};
constexpr std::size_t kKeptInMemory = 4;
// Checked against the size field before the buffer is allocated, so a corrupt header cannot ask
// for more than 67,108,864 bytes.
constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

struct Kept {
    std::uint64_t key;
    std::vector<unsigned char> data;
};

struct State {
    std::mutex mutex;
    std::vector<Kept> kept;  // most recently used last
    std::string folder;
};

State& state() {
    static State s;
    return s;
}

// The sum is taken on writing and again on reading, so changing either constant makes files
// already on disk count as damaged.
std::uint64_t fnv(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Pads the key to 16 hex digits: key 255 gives /00000000000000ff.navmesh, 25 characters, which
// fits the buffer with its terminator.
std::string fileOf(const std::string& folder, std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder + name;
}

// The caller must hold the mutex. An entry with the same key goes first, so storing it again
// pushes out no other: with 1, 2, 3, 4 kept, keeping 2 gives 1, 3, 4, 2, and then 5 drops 1.
void keep(State& s, std::uint64_t key, std::vector<unsigned char> data) {
    std::erase_if(s.kept, [&](const Kept& k) { return k.key == key; });
    if (s.kept.size() >= kKeptInMemory) s.kept.erase(s.kept.begin());
    s.kept.push_back({key, std::move(data)});
}

std::optional<std::vector<unsigned char>> readFile(const std::string& path, std::uint64_t key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char magic[8];
    std::uint64_t fileKey = 0, size = 0, sum = 0;
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(&fileKey), sizeof fileKey);
    in.read(reinterpret_cast<char*>(&size), sizeof size);
    in.read(reinterpret_cast<char*>(&sum), sizeof sum);
    // A short read leaves the stream failed and later reads do nothing, so one test after all four
    // covers a truncated header.
    if (!in || std::memcmp(magic, kMagic, sizeof magic) != 0 || fileKey != key || size == 0 || size > kMaxFileBytes) {
        Log::info("navmesh cache: " + path + " is not a mesh of this field; building anew");
        return std::nullopt;
    }
    std::vector<unsigned char> data(size);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    if (!in || fnv(data.data(), data.size()) != sum) {
        Log::info("navmesh cache: " + path + " is damaged; building anew");
        return std::nullopt;
    }
    return data;
}

void writeFile(const std::string& folder, std::uint64_t key, const std::vector<unsigned char>& data) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = fileOf(folder, key), temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::uint64_t size = data.size(), sum = fnv(data.data(), data.size());
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(reinterpret_cast<const char*>(&size), sizeof size);
        out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(size));
        if (!out) {
            Log::once("navmesh.cache.write", "navmesh cache: cannot write " + temp + "; meshes are kept in memory only");
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    // Renamed into place whole, so a reader never sees half a file.
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace

std::optional<std::vector<unsigned char>> NavMeshCache::find(std::uint64_t key) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (auto it = s.kept.begin(); it != s.kept.end(); ++it)
        if (it->key == key) {
            std::vector<unsigned char> data = it->data;
            // keep() rearranges the list and invalidates the iterator, so the copy is taken before
            // it and the loop is left right after.
            keep(s, key, std::move(it->data));
            return data;
        }
    if (s.folder.empty()) return std::nullopt;
    auto data = readFile(fileOf(s.folder, key), key);
    if (data) keep(s, key, *data);
    return data;
}

void NavMeshCache::store(std::uint64_t key, const std::vector<unsigned char>& data) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    keep(s, key, data);
    if (!s.folder.empty()) writeFile(s.folder, key, data);
}

void NavMeshCache::setFolder(std::string folder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

// With a folder set, a later find() reads the file again.
void NavMeshCache::clearMemory() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.kept.clear();
}

}  // namespace cf
