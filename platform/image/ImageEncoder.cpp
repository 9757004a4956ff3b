/*
 * Forwards each call to the matching free function; JPEG uses that function's default quality.
 */
#include "platform/image/ImageEncoder.h"

#include "platform/image/JpegFile.h"
#include "platform/image/PngFile.h"

namespace cf {

std::vector<std::uint8_t> ImageEncoder::png(const RgbImage& image) const { return encodePng(image); }
std::vector<std::uint8_t> ImageEncoder::jpeg(const RgbImage& image) const { return encodeJpeg(image); }

}  // namespace cf
