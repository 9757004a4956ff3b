/*
 * Turns a UTF-8 string into glyph positions inside a pixel rectangle. layoutText decodes the text,
 * shrinks the font when a wrapped word is too wide, cuts each paragraph into lines, then keeps the
 * lines that fit and places their glyphs from the top down. The shrinking step and the line
 * breaker both ask canBreakBefore, so they agree on where a word ends. With fitHeight set,
 * layoutText first calls itself at falling font sizes. Measuring goes through the atlas, so every
 * size tried is rasterised too.
 */
#include "platform/gl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace cf {

namespace {

// Tab and the ideographic space U+3000 count as spaces; layoutText gives both the advance of an
// ordinary space, so there are no tab stops.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese, Japanese and Korean text breaks between any two characters.
bool isCjk(char32_t c) {
    // Fullwidth forms (U+FF00 on) are included. Emoji such as U+1F600 lie below U+20000 and so
    // break like Latin letters.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Closing punctuation stays on the line of the word it follows...
bool noBreakBefore(char32_t c) {
    switch (c) {
        case U',': case U'.': case U';': case U':': case U'!': case U'?': case U')': case U']': case U'}':
        case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF01: case 0xFF1F: case 0xFF09:
        case 0x3001: case 0x3002: case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x2026:
            return true;
        default:
            return false;
    }
}

// ...and opening brackets on the line of the word they open.
bool noBreakAfter(char32_t c) {
    switch (c) {
        case U'(': case U'[': case U'{': case 0xFF08: case 0x300A: case 0x300C: case 0x300E: case 0x3010:
            return true;
        default:
            return false;
    }
}

// Needs 1 <= i < p.size(). Spaces are tested first, so the punctuation rules only hold back breaks
// next to CJK text: U+4E2D before U+3002 stays together, while Latin "a" before U+4E2D may be
// split.
bool canBreakBefore(const std::u32string& p, std::size_t i) {
    const char32_t a = p[i - 1], b = p[i];
    if (isSpace(a) || isSpace(b)) return true;
    return (isCjk(a) || isCjk(b)) && !noBreakBefore(b) && !noBreakAfter(a);
}

// `text` keeps its trailing spaces, but `width` leaves them out so that centred and right-aligned
// lines line up by their visible characters.
struct Line {
    std::u32string text;
    float width;
};

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // The lead byte gives the length and the top bits. E2 82 AC starts as 0x02, becomes 0x82,
        // then 0x20AC.
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
        // The length check comes before the loop reads ahead. A stray continuation byte leaves len
        // at 0 and is rejected here.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point each length may encode. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong; surrogates are refused as well.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte. A
            // cut-off E2 82 at the end gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

namespace {

// The widest run of text between break opportunities: a word must fit whole on a line.
float widestWord(GlyphAtlas& atlas, const std::u32string& all, int px, bool bold) {
    float widest = 0.f, word = 0.f;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The sum restarts at every break opportunity, so a CJK character that may be split off
        // counts as a word of its own.
        if (all[i] == U'\n' || isSpace(all[i]) || (i > 0 && canBreakBefore(all, i))) word = 0.f;
        if (all[i] == U'\n' || isSpace(all[i])) continue;
        word += atlas.glyph(all[i], px, bold).advance;
        widest = std::max(widest, word);
    }
    return widest;
}

}  // namespace

TextLayout layoutText(GlyphAtlas& atlas, const ScreenRect& rect, std::string_view text, const TextStyle& style) {
    if (style.fitHeight) {
        TextStyle s = style;
        // Clearing fitHeight ends the recursion after one level. Truncation is off while testing,
        // since dropped lines would make the height seem to fit.
        s.fitHeight = false;
        s.truncate = false;
        const float smallest = std::max(float(GlyphAtlas::kMinPixelSize), std::round(style.fontSize * 0.5f));
        // Wrapped text must fit the height; a single line the width.
        auto fits = [&] {
            const TextLayout l = layoutText(atlas, rect, text, s);
            return s.wrap ? l.height <= rect.height + 0.5f : l.width <= rect.width + 0.5f;
        };
        while (s.fontSize > smallest && !fits()) s.fontSize -= 1.f;
        // Text may still be too tall at the smallest size, so the caller's choice about truncation
        // applies to the final layout.
        s.truncate = style.truncate;
        return layoutText(atlas, rect, text, s);
    }
    TextLayout out;
    int px = std::clamp(static_cast<int>(std::lround(style.fontSize)), GlyphAtlas::kMinPixelSize,
                        GlyphAtlas::kMaxPixelSize);
    const bool bold = style.bold;
    const std::u32string all = decodeUtf8(text);
    if (all.empty()) return out;
    // Wrapped text breaks between words, never inside one: a word wider than the rectangle
    // shrinks the whole text until it fits ("Crossbowman" on a narrow button).
    if (style.wrap && rect.width > 0.f) {
        // Advances need not scale exactly with the size, so the widest word is measured again
        // after each step.
        for (int tries = 0; tries < 4 && px > GlyphAtlas::kMinPixelSize; ++tries) {
            const float widest = widestWord(atlas, all, px, bold);
            if (widest <= rect.width + 0.01f) break;
            // Scales by the overflow: 20 px with a word 80 wide in a width of 50 gives 12. The px
            // - 1 bound makes every try shrink.
            px = std::max(GlyphAtlas::kMinPixelSize,
                          std::min(px - 1, static_cast<int>(std::floor(float(px) * rect.width / widest))));
        }
    }
    auto advance = [&](char32_t c) { return atlas.glyph(isSpace(c) ? U' ' : c, px, bold).advance; };

    // Paragraphs at line feeds, then lines within each as wide as the rectangle allows.
    std::vector<Line> lines;
    std::size_t paraStart = 0;
    // The <= lets text that ends in a line feed produce a last empty line: "a\n" gives two lines.
    while (paraStart <= all.size()) {
        std::size_t paraEnd = all.find(U'\n', paraStart);
        if (paraEnd == std::u32string::npos) paraEnd = all.size();
        std::u32string p;
        for (std::size_t k = paraStart; k < paraEnd; ++k)
            if (all[k] != U'\r') p.push_back(all[k]);
        std::vector<float> adv(p.size());
        for (std::size_t k = 0; k < p.size(); ++k) adv[k] = advance(p[k]);
        std::size_t start = 0;
        // Runs at least once, so an empty paragraph still takes up a line.
        do {
            float w = 0.f;
            std::size_t i = start, lastBreak = std::u32string::npos;
            for (; i < p.size(); ++i) {
                // Recorded before the overflow test, so a break right in front of the character
                // that overflows can be used.
                if (i > start && canBreakBefore(p, i)) lastBreak = i;
                // Spaces may hang past the edge; anything else starts a new line.
                if (style.wrap && i > start && w + adv[i] > rect.width + 0.01f && !isSpace(p[i])) break;
                w += adv[i];
            }
            std::size_t end = p.size();
            // With advances of 10 and a width of 45, "ab cd" overflows at "d" and breaks back at
            // "c". Without an opportunity the line is cut at i, which is past start, so the loop
            // always moves on.
            if (i < p.size()) end = lastBreak != std::u32string::npos && lastBreak > start ? lastBreak : i;
            std::size_t visibleEnd = end;
            while (visibleEnd > start && isSpace(p[visibleEnd - 1])) --visibleEnd;
            float width = 0.f;
            for (std::size_t k = start; k < visibleEnd; ++k) width += adv[k];
            lines.push_back({p.substr(start, end - start), width});
            start = end;
            while (start < p.size() && isSpace(p[start])) ++start;
        } while (start < p.size());
        paraStart = paraEnd + 1;
    }

    const GlyphAtlas::Metrics m = atlas.metrics(px);
    const float lineStep = m.lineHeight * (style.lineSpacing > 0.f ? style.lineSpacing : 1.f);
    // The descender is negative, so subtracting it adds the depth below the baseline. With 11, -3
    // and a step of 16, three lines take 14 + 32 = 46.
    const float firstLine = m.ascender - m.descender;
    auto blockHeight = [&](std::size_t n) { return n == 0 ? 0.f : firstLine + lineStep * static_cast<float>(n - 1); };
    std::size_t keep = lines.size();
    if (style.truncate) {
        keep = 0;
        while (keep < lines.size() && blockHeight(keep + 1) <= rect.height + 0.5f) ++keep;
    }
    const float block = blockHeight(keep);
    // Relies on the order of TextAlign, three columns per row: MiddleRight is 5, giving column 2
    // and row 1.
    const int column = static_cast<int>(style.align) % 3, row = static_cast<int>(style.align) / 3;
    float top = rect.y + rect.height;  // upper
    if (row == 1) top = rect.y + (rect.height + block) * 0.5f;
    else if (row == 2) top = rect.y + block;
    float baseline = std::round(top - m.ascender);

    out.lines = static_cast<int>(keep);
    out.height = block;
    for (std::size_t l = 0; l < keep; ++l, baseline -= lineStep) {
        const Line& line = lines[l];
        out.width = std::max(out.width, line.width);
        float pen = rect.x;
        if (column == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
        else if (column == 2) pen = rect.x + rect.width - line.width;
        pen = std::round(pen);
        const float y = std::round(baseline);
        for (char32_t c : line.text) {
            // The pen keeps its fraction and each glyph is rounded separately, so rounding errors
            // don't add up along the line. Glyphs without a bitmap, such as spaces, only move the
            // pen.
            const GlyphAtlas::Glyph& g = atlas.glyph(isSpace(c) ? U' ' : c, px, bold);
            if (g.width > 0 && g.height > 0)
                out.glyphs.push_back({std::round(pen) + static_cast<float>(g.left), y + static_cast<float>(g.top - g.height), &g});
            pen += g.advance;
        }
    }
    return out;
}

}  // namespace cf
