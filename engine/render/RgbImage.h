#pragma once
// An 8-bit RGB picture in memory, as read back from a render target.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cf {

struct RgbImage {
    int width = 0;
    int height = 0;
    /// width * height * 3 bytes, rows from the TOP of the picture down (the order
    /// PNG and JPEG encoders take), each pixel r, g, b.
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    /// A black picture of `width` × `height` pixels. [Limit: both >= 0]
    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    /// Offset of pixel (x, y) in `pixels`, y counted from the top row.
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 3; }
};

}  // namespace cf
