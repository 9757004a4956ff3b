// The log file: its descriptor must not leak into programs the game starts
// (the browser opened for the privacy policy).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

using namespace cf;
namespace fs = std::filesystem;

namespace {

// The flags of this process's descriptor open on `path`, or -1 when none is.
long openFlagsOf(const fs::path& path) {
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(e.path(), ec) != path) continue;
        std::ifstream info("/proc/self/fdinfo/" + e.path().filename().string());
        std::string word;
        while (info >> word)
            if (word == "flags:" && info >> word) return std::stol(word, nullptr, 8);
    }
    return -1;
}

TEST(LogFile, IsOpenedCloseOnExec) {
    const fs::path path = fs::temp_directory_path() / ("cf-log-" + std::to_string(::getpid()) + ".log");
    {
        FileSink sink(path.string());
        ASSERT_TRUE(sink.isOpen());
        sink.write("a line", 3);
        const long flags = openFlagsOf(path);
        ASSERT_NE(flags, -1);
        EXPECT_NE(flags & O_CLOEXEC, 0);
    }
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[3] a line");
    fs::remove(path);
}

}  // namespace
