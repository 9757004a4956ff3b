/*
 * Rasterises font glyphs on demand with FreeType and packs them into one 8-bit coverage image. A
 * glyph request looks in a cache keyed by character, size and weight; on a miss it renders the
 * outline, finds room on a shelf, copies the pixels in and widens the range of changed rows. When
 * no room is left the image grows taller up to a limit, and after that it is emptied and refilled.
 * Emptying raises a generation counter, since positions handed out earlier no longer hold.
 */
#include "platform/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace cf {

// Owns the FreeType handles. The face goes before the library it came from, and the null checks
// let a half-opened font be destroyed when open() returns early.
struct GlyphAtlas::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentSize = 0;
    std::string path;
    ~Font() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Size is state of the shared face, so glyph() and metrics() both call this before reading
    // from it. A failed change leaves currentSize alone.
    bool setSize(int px) {
        if (px == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentSize = px;
        return true;
    }
};

namespace {

constexpr int kPadding = 1;  // empty texels round each glyph so bilinear sampling does not bleed

int clampSize(int px) { return std::clamp(px, GlyphAtlas::kMinPixelSize, GlyphAtlas::kMaxPixelSize); }

// Packs the key into separate bit fields: the code point in bits 0 to 20 (Unicode ends at
// 0x10FFFF), the size from bit 21, bold at bit 30. Bold 'A' at 16 px gives 0x42000041. Sizes must
// stay below 512 or they would run into the bold bit.
std::uint64_t glyphKey(char32_t cp, int px, bool bold) {
    return static_cast<std::uint64_t>(cp) | (static_cast<std::uint64_t>(px) << 21) | (static_cast<std::uint64_t>(bold) << 30);
}

std::string codepointName(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::open(const std::string& path, int faceIndex) {
    auto font = std::make_unique<Font>();
    font->path = path;
    if (FT_Init_FreeType(&font->library) != 0) {
        Log::info("Text: FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(font->library, path.c_str(), faceIndex, &font->face) != 0) {
        Log::info("Text: cannot load font face " + std::to_string(faceIndex) + " of " + path + "; text is not drawn");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face)) {
        Log::info("Text: font " + path + " has no outlines; text is not drawn");
        return nullptr;
    }
    FT_Select_Charmap(font->face, FT_ENCODING_UNICODE);
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas);
    atlas->m_font = std::move(font);
    atlas->m_pixels.assign(static_cast<std::size_t>(atlas->m_width) * atlas->m_height, 0);
    atlas->markDirty(0, atlas->m_height);
    return atlas;
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::hasCharacter(char32_t codepoint) const {
    return FT_Get_Char_Index(m_font->face, static_cast<FT_ULong>(codepoint)) != 0;
}

GlyphAtlas::Metrics GlyphAtlas::metrics(int pixelSize) {
    const int px = clampSize(pixelSize);
    if (auto it = m_metrics.find(px); it != m_metrics.end()) return it->second;
    Metrics m;
    if (m_font->setSize(px)) {
        const FT_Size_Metrics& sm = m_font->face->size->metrics;
        // FreeType gives these in 1/64 pixel, so 1216 becomes 19 pixels.
        m.ascender = static_cast<float>(sm.ascender) / 64.f;
        m.descender = static_cast<float>(sm.descender) / 64.f;
        m.lineHeight = static_cast<float>(sm.height) / 64.f;
    } else {
        m = {0.8f * static_cast<float>(px), -0.2f * static_cast<float>(px), 1.2f * static_cast<float>(px)};
    }
    m_metrics.emplace(px, m);
    return m;
}

// The returned reference points into m_glyphs, so a later call that empties the atlas invalidates
// it. Failures are cached too, as glyphs without pixels, and are not retried until a reset.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint, int pixelSize, bool bold) {
    const int px = clampSize(pixelSize);
    const std::uint64_t key = glyphKey(codepoint, px, bold);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;

    Glyph g;
    FT_Face face = m_font->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(codepoint));
    g.found = index != 0;
    if (!g.found && codepoint >= 0x20)
        Log::once("Text.missing:" + codepointName(codepoint),
                  "Text: the font has no character " + codepointName(codepoint) + "; it is drawn as a box");
    // Outlines rather than the font's embedded bitmaps, so every size looks alike and bold can thicken them.
    if (!m_font->setSize(px) || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) {
        return m_glyphs.emplace(key, g).first->second;
    }
    FT_GlyphSlot slot = face->glyph;
    FT_Pos strength = 0;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The product is the em size in 1/64 pixel, and bold adds 1/24 of it, but at least half a
        // pixel. At 48 px that is 3072 / 24 = 128, or 2 pixels.
        strength = std::max<FT_Pos>(FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24, 32);
        FT_Outline_Embolden(&slot->outline, strength);
    }
    g.advance = static_cast<float>(slot->advance.x + strength) / 64.f;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return m_glyphs.emplace(key, g).first->second;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // A blank such as a space has no bitmap; it takes no room but keeps its advance.
    if (g.width > 0 && g.height > 0) {
        int x = 0, y = 0;
        if (!place(g.width, g.height, x, y)) {
            // Full even at its largest: start again. Text queued this frame with
            // older glyphs may show wrong letters for one frame.
            Log::once("Text.atlasFull", "Text: the glyph atlas is full; emptied to make room");
            reset();
            if (!place(g.width, g.height, x, y)) {
                // Too big even for an empty atlas: the advance stays, so the text after it keeps
                // its place.
                g.width = g.height = 0;
                return m_glyphs.emplace(key, g).first->second;
            }
        }
        g.x = x;
        g.y = y;
        for (int row = 0; row < g.height; ++row) {
            // Rows are pitch bytes apart, which can differ from the width, so each is copied
            // separately.
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            std::copy(src, src + g.width, m_pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * m_width + x);
        }
        markDirty(y, y + g.height);
    }
    return m_glyphs.emplace(key, g).first->second;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw > m_width) return false;
    for (;;) {
        // A shelf of about the glyph's height, so small glyphs do not waste tall rows.
        for (Shelf& s : m_shelves) {
            // A shelf takes glyphs from three quarters of its height up to all of it: one of 20
            // rows accepts padded heights 15 to 20.
            if (ph <= s.height && ph * 4 >= s.height * 3 && s.used + pw <= m_width) {
                x = s.used;
                y = s.y;
                s.used += pw;
                return true;
            }
        }
        const int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
        if (top + ph <= m_height) {
            m_shelves.push_back({top, ph, pw});
            x = 0;
            y = top;
            return true;
        }
        if (m_height >= kMaxSide) return false;
        // Taller, same width: glyphs already placed keep their pixel positions.
        m_height = std::min(m_height * 2, kMaxSide);
        m_pixels.resize(static_cast<std::size_t>(m_width) * m_height, 0);
        markDirty(0, m_height);
    }
}

// Keeps the height already reached.
void GlyphAtlas::reset() {
    m_glyphs.clear();
    m_shelves.clear();
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
    ++m_generation;
    markDirty(0, m_height);
}

void GlyphAtlas::markDirty(int top, int bottom) {
    // Equal bounds mean nothing is dirty. Otherwise the range grows to cover both: 10 to 20 joined
    // with 40 to 50 gives 10 to 50.
    if (m_dirtyTop == m_dirtyBottom) {
        m_dirtyTop = top;
        m_dirtyBottom = bottom;
    } else {
        m_dirtyTop = std::min(m_dirtyTop, top);
        m_dirtyBottom = std::max(m_dirtyBottom, bottom);
    }
}

void GlyphAtlas::markClean() { m_dirtyTop = m_dirtyBottom = 0; }

}  // namespace cf
