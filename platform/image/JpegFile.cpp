/*
 * Compresses an RGB picture in memory with TurboJPEG and returns the bytes, or an empty vector on
 * failure.
 */
#include "platform/image/JpegFile.h"

#include <turbojpeg.h>

#include <string>

#include "engine/core/Log.h"

namespace cf {

std::vector<std::uint8_t> encodeJpeg(const RgbImage& image, int quality) {
    // The encoder reads width * height * 3 bytes without knowing the buffer's size, so a mismatch
    // must stop here.
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        Log::info("JPEG: no picture to encode");
        return {};
    }
    tjhandle handle = tjInitCompress();
    if (!handle) {
        Log::info("JPEG: the encoder could not start");
        return {};
    }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Pitch 0 means tightly packed rows; with out null, TurboJPEG allocates the buffer, hence
    // tjFree below.
    const int rc = tjCompress2(handle, image.pixels.data(), image.width, 0, image.height, TJPF_RGB, &out, &size,
                               TJSAMP_420, quality, TJFLAG_FASTDCT);
    std::vector<std::uint8_t> bytes;
    if (rc == 0 && out) bytes.assign(out, out + size);
    else Log::info(std::string("JPEG: encoding failed: ") + tjGetErrorStr2(handle));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

}  // namespace cf
