// PNG files written for screenshots read back exactly; bad paths and files
// fail with one log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/image/PngFile.h"

using namespace cf;

namespace {

struct PngFileTest : testing::Test {
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    // The process id keeps test processes running at the same time out of each other's folder,
    // which `TearDown` deletes with everything in it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("cf_png_" + std::to_string(::getpid()));
    void SetUp() override {
        Log::addSink(log);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Log::removeSink(log);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(PngFileTest, WrittenPicturesReadBackExactly) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 23}, std::pair{640, 3}}) {
        RgbImage img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto o = img.offset(x, y);
                // The casts wrap modulo 256: x = 40 gives 280, stored as 24. Each channel follows
                // a different pattern, so swapped axes or channels would show. Even the 1x1
                // picture isn't all zero, as its last byte is 0x5a.
                img.pixels[o] = static_cast<std::uint8_t>(x * 7);
                img.pixels[o + 1] = static_cast<std::uint8_t>(y * 11);
                img.pixels[o + 2] = static_cast<std::uint8_t>((x * y) ^ 0x5a);
            }
        const std::string path = (dir / "pic.png").string();
        ASSERT_TRUE(writePng(path, img));
        const auto back = readPng(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->pixels, img.pixels) << w << "x" << h;
    }
}

TEST_F(PngFileTest, FailuresLogOneLineAndReturnNothing) {
    // The picture itself is valid, so only the path can make this fail.
    EXPECT_FALSE(writePng("/nonexistent/folder/pic.png", RgbImage(4, 4)));
    EXPECT_TRUE(log->contains("PNG: cannot write /nonexistent/folder/pic.png"));
    EXPECT_FALSE(writePng((dir / "empty.png").string(), RgbImage()));
    EXPECT_TRUE(encodePng(RgbImage()).empty());

    const std::string notPng = (dir / "text.png").string();
    std::ofstream(notPng) << "not a picture";
    EXPECT_FALSE(readPng(notPng));
    EXPECT_TRUE(log->contains("PNG: " + notPng + " is not a PNG file"));
    // A real header with its data cut off.
    const std::string cut = (dir / "cut.png").string();
    const auto bytes = encodePng(RgbImage(64, 64));
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes end inside the start
    // of the next chunk. The temporary stream is closed at the end of the statement, before the
    // file is read.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 40);
    EXPECT_FALSE(readPng(cut));
    EXPECT_FALSE(readPng((dir / "missing.png").string()));
    // Two failed writes, one failed encode and three failed reads. The encode of an empty picture
    // logs too, though it touches no file.
    EXPECT_EQ(log->lines().size(), 6u) << "one line per failure";
}

}  // namespace
