// Checks a screenshot of the game: that it shows a picture (not one flat
// colour) and that given rectangles hold text, as enough bright pixels.
//   e2e_screenshot_check FILE.png WIDTH HEIGHT [NAME:X,Y,W,H ...]
// Rectangles are in pixels from the top-left corner. Exit 0 when every check
// passes, 1 otherwise, with one line per check on standard output.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/image/PngFile.h"

namespace {

int luma(const std::uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE.png WIDTH HEIGHT [NAME:X,Y,W,H ...]\n", argv[0]);
        return 2;
    }
    auto image = cf::readPng(argv[1]);
    if (!image) {
        std::printf("FAIL %s cannot be read\n", argv[1]);
        return 1;
    }
    bool ok = true;
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (image->width != w || image->height != h) {
        std::printf("FAIL size %dx%d, expected %dx%d\n", image->width, image->height, w, h);
        return 1;
    }
    // A picture of the scene has thousands of shades; a blank or failed render has a handful.
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 2 < image->pixels.size() && colours.size() < 5000; i += 3 * 7)
        colours.insert(std::uint32_t(image->pixels[i]) << 16 | std::uint32_t(image->pixels[i + 1]) << 8 |
                       image->pixels[i + 2]);
    const bool varied = colours.size() >= 1000;
    std::printf("%s picture: %zu distinct colours sampled (at least 1000 wanted)\n", varied ? "ok  " : "FAIL",
                colours.size());
    ok = ok && varied;

    for (int a = 4; a < argc; ++a) {
        char name[64] = {};
        int x, y, rw, rh;
        if (std::sscanf(argv[a], "%63[^:]:%d,%d,%d,%d", name, &x, &y, &rw, &rh) != 5 || rw < 1 || rh < 1 ||
            x < 0 || y < 0 || x + rw > w || y + rh > h) {
            std::fprintf(stderr, "bad rectangle %s\n", argv[a]);
            return 2;
        }
        int bright = 0;
        for (int j = y; j < y + rh; ++j)
            for (int i = x; i < x + rw; ++i)
                if (luma(&image->pixels[image->offset(i, j)]) >= 170) ++bright;
        // Light glyphs on a dark panel: a line of text lights a few percent of its box.
        const double share = double(bright) / double(rw * rh);
        const bool text = share >= 0.03;
        std::printf("%s %s: %.1f%% bright pixels (at least 3%% wanted)\n", text ? "ok  " : "FAIL", name, share * 100.0);
        ok = ok && text;
    }
    return ok ? 0 : 1;
}
