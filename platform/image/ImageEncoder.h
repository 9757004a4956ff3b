#pragma once
// The picture encoders of this platform: PNG through libpng, JPEG through TurboJPEG.
#include "engine/render/PictureEncoder.h"

namespace cf {

class ImageEncoder : public PictureEncoder {
public:
    std::vector<std::uint8_t> png(const RgbImage& image) const override;
    std::vector<std::uint8_t> jpeg(const RgbImage& image) const override;
};

}  // namespace cf
