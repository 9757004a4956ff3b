/*
 * Gives a test a folder of its own for as long as a TempDir lives, with helpers that read and
 * replace whole files byte for byte.
 */
#pragma once
// A scratch folder under the build tree, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cf::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = std::string(CLASHFIELD_BINARY_DIR) + "/prefs-test-XXXXXX";
        // mkdtemp overwrites the X's in place, so pattern then holds the real name.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        // The error_code overload reports failures without throwing from the destructor.
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    // Two copies would both delete the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace cf::test
