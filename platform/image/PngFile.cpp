/*
 * Converts between RgbImage and PNG through libpng, in memory for encoding and from a file for
 * reading. Both directions share the error callbacks: onError stores the message and jumps back to
 * the setjmp point of the running function, which frees the libpng structs, logs and returns an
 * empty result. So each setjmp has to come before the first libpng call that can fail after the
 * structs exist. writePng builds on encodePng and only adds the file handling.
 */
#include "platform/image/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"

namespace cf {

namespace {

struct Sink {
    std::vector<std::uint8_t>* out;
};

// libpng hands over the output in pieces; each is appended, so the vector ends up holding the
// whole file in order.
void writeToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng reports errors by longjmp; the message is kept for the one log line.
struct ErrorState {
    std::string message;
};

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    if (state) state->message = message ? message : "unknown error";
    // libpng requires that an error handler does not return; this lands in the setjmp branch of
    // encodePng or readPng.
    png_longjmp(png, 1);
}

// Does nothing, so warnings stay out of the log and do not stop the work.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbImage& image) {
    std::vector<std::uint8_t> out;
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        Log::info("PNG: cannot encode a picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " with " + std::to_string(image.pixels.size()) + " bytes");
        return out;
    }
    ErrorState errors;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Covers both failures: a null png is ignored by libpng, and a png without info is freed.
        png_destroy_write_struct(&png, nullptr);
        Log::info("PNG: out of memory");
        return {};
    }
    Sink sink{&out};
    // Only a starting guess, a third of the raw size: 1920x1080 reserves 2,073,600 bytes, and the
    // vector grows if that is too little.
    out.reserve(image.pixels.size() / 3);
    // Declared before setjmp so that a jump back does not skip its construction or destruction.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::info("PNG: encoding failed: " + errors.message);
        return {};
    }
    png_set_write_fn(png, &sink, writeToVector, flushNothing);
    // Level 1 with the SUB filter alone: about three times faster than the
    // defaults, and screenshots of flat-shaded scenes still compress well.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.pixels.data() + image.offset(0, y));
    // libpng keeps these pointers rather than the pixels, so rows and image must live until
    // png_write_png is done.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Encodes before opening the file, so a picture that cannot be encoded leaves an existing file
// untouched.
bool writePng(const std::string& path, const RgbImage& image) {
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::info("PNG: cannot write " + path);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show up only here; it runs even
    // after a short write.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        Log::info("PNG: writing " + path + " failed");
        return false;
    }
    return true;
}

std::optional<RgbImage> readPng(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log::info("PNG: cannot open " + path);
        return std::nullopt;
    }
    // Closes the file on every return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(f, std::fclose);
    png_byte signature[8];
    if (std::fread(signature, 1, 8, f) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        Log::info("PNG: " + path + " is not a PNG file");
        return std::nullopt;
    }
    ErrorState errors;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        Log::info("PNG: out of memory");
        return std::nullopt;
    }
    RgbImage image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Log::info("PNG: " + path + " could not be decoded: " + errors.message);
        return std::nullopt;
    }
    png_init_io(png, f);
    // The signature check has already consumed these 8 bytes, so libpng must not expect them
    // again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    // The transforms from here on bring each colour type to 8-bit RGB; they must be set before
    // png_read_update_info, which works them into the row size.
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        // Greys of 1, 2 or 4 bits are widened to 8 before being repeated into three channels.
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    // Alpha is dropped, not blended over a background.
    if (colorType & PNG_COLOR_MASK_ALPHA) png_set_strip_alpha(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto w = static_cast<int>(png_get_image_width(png, info));
    const auto h = static_cast<int>(png_get_image_height(png, info));
    // Confirms three bytes a pixel before the row pointers are used: a 640 pixel row must be 1920
    // bytes, or libpng would write past it. png_error jumps to the branch above.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 3) png_error(png, "unexpected row layout");
    image = RgbImage(w, h);
    rows.resize(static_cast<std::size_t>(h));
    // libpng decodes straight into the image's own pixels, so no copy follows.
    for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = image.pixels.data() + image.offset(0, y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace cf
