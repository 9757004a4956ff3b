#pragma once
// PNG encoding and decoding of RGB pictures, for screenshots and the checks
// that read them back. Encoding favours speed (fast compression, one cheap
// filter): a 3840 × 2160 screenshot takes a fraction of a second.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RgbImage.h"

namespace cf {

/// The PNG file bytes of `image` (8-bit RGB, rows top-down as RgbImage keeps them);
/// empty, with one log line, when the image is empty or malformed.
std::vector<std::uint8_t> encodePng(const RgbImage& image);
/// Writes `image` to `path` as PNG; false, with one log line, when the image cannot be
/// encoded or the file cannot be written. An existing file is replaced.
bool writePng(const std::string& path, const RgbImage& image);
/// Reads a PNG file of any colour type as 8-bit RGB (alpha dropped, palettes and grey
/// expanded); nothing, with one log line, when it cannot be read or decoded.
std::optional<RgbImage> readPng(const std::string& path);

}  // namespace cf
