#pragma once
// JPEG encoding of RGB pictures through TurboJPEG.
#include <cstdint>
#include <vector>

#include "engine/render/RgbImage.h"

namespace cf {

/// TurboJPEG's usual quality, with 4:2:0 chroma subsampling.
inline constexpr int kDefaultJpegQuality = 90;

/// The JPEG file bytes of `image` (8-bit RGB, rows top-down); empty, with one log line,
/// when the image is empty or cannot be encoded. Safe to call from any thread.
std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality = kDefaultJpegQuality);

}  // namespace cf
