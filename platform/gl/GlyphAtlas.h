#pragma once
// Glyphs of one font, rasterised with FreeType on first use into a coverage
// atlas (one byte per pixel) that the UI painter uploads as a texture. Only
// what is drawn is rasterised: a CJK font has tens of thousands of glyphs.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cf {

class GlyphAtlas {
public:
    /// The font that covers Latin, Cyrillic and Chinese on our machines.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    /// Smallest and largest pixel size rasterised; other sizes are clamped.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;
    /// Largest side the atlas grows to before it is emptied to make room.
    static constexpr int kMaxSide = 4096;

    struct Glyph {
        /// Top-left corner of the bitmap in the atlas, pixels, y down.
        int x = 0, y = 0;
        int width = 0, height = 0;
        /// Bitmap offset from the pen: to the right, and of its top edge above the baseline.
        int left = 0, top = 0;
        /// Pen advance in pixels.
        float advance = 0.f;
        /// False when the font has no such character (the font's missing-glyph box is used).
        bool found = true;
    };

    struct Metrics {
        /// Pixels above and below (negative) the baseline, and the baseline-to-baseline step.
        float ascender = 0.f, descender = 0.f, lineHeight = 0.f;
    };

    /// Opens face `faceIndex` of the font file at `path`; null with one log line when
    /// it cannot be loaded.
    static std::unique_ptr<GlyphAtlas> open(const std::string& path = kDefaultFont, int faceIndex = 0);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph of `codepoint` at `pixelSize`, drawn thicker when `bold`; rasterised
    /// into the atlas on first use. The reference stays valid until the atlas is emptied
    /// (see generation()).
    const Glyph& glyph(char32_t codepoint, int pixelSize, bool bold);
    /// Line metrics at `pixelSize` (clamped like glyph sizes).
    Metrics metrics(int pixelSize);
    /// Whether the font has a glyph for `codepoint`.
    bool hasCharacter(char32_t codepoint) const;

    /// The coverage bitmap, width() × height() bytes, rows from the top.
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    /// Rows [dirtyTop, dirtyBottom) changed since the last markClean(); empty when equal.
    int dirtyTop() const { return m_dirtyTop; }
    int dirtyBottom() const { return m_dirtyBottom; }
    void markClean();
    /// Grows by one each time the atlas is emptied to make room; glyphs fetched before
    /// then no longer match the bitmap.
    std::uint64_t generation() const { return m_generation; }
    /// Number of glyphs rasterised and kept.
    std::size_t glyphCount() const { return m_glyphs.size(); }

private:
    struct Font;
    GlyphAtlas() = default;
    bool place(int w, int h, int& x, int& y);
    void markDirty(int top, int bottom);
    void reset();

    struct Shelf {
        int y, height, used;
    };
    std::unique_ptr<Font> m_font;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::unordered_map<int, Metrics> m_metrics;
    std::vector<std::uint8_t> m_pixels;
    std::vector<Shelf> m_shelves;
    int m_width = 512, m_height = 512;
    int m_dirtyTop = 0, m_dirtyBottom = 0;
    std::uint64_t m_generation = 0;
};

}  // namespace cf
