#pragma once
// Encodes RGB pictures as image files in memory. Implemented in platform/image
// (libpng and TurboJPEG); an implementation must be callable from any thread.
#include <cstdint>
#include <vector>

#include "engine/render/RgbImage.h"

namespace cf {

class PictureEncoder {
public:
    virtual ~PictureEncoder() = default;
    /// The PNG file bytes of `image`; empty when it cannot be encoded.
    virtual std::vector<std::uint8_t> png(const RgbImage& image) const = 0;
    /// The JPEG file bytes of `image` at the encoder's default quality; empty when it cannot be encoded.
    virtual std::vector<std::uint8_t> jpeg(const RgbImage& image) const = 0;
};

}  // namespace cf
