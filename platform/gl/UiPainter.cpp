/*
 * Collects coloured rectangles, generated sprite shapes and text as triangles, then draws them all
 * with one call. The add functions append to a single vertex list in Impl, and a flag in each
 * vertex picks the sprite sheet or the glyph atlas, so mixed content keeps its order and later
 * quads cover earlier ones. Flushing uploads atlas changes, draws and empties the list. Painters
 * come from create, which needs a current OpenGL context; destroying one makes GL calls too.
 */
#include "platform/gl/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/Log.h"
#include "platform/gl/internal/Gl.h"
#include "platform/gl/internal/GlTarget.h"

namespace cf {

namespace {

struct UiVertex {
    float x, y;    // pixels
    float u, v;    // texels of the texture chosen by `glyph`
    std::uint8_t color[4];
    float glyph;   // 0 sprite sheet, 1 glyph atlas
};
// Four floats, four colour bytes and one more float, with no padding. A quad of six vertices
// therefore takes 144 bytes.
static_assert(sizeof(UiVertex) == 24);

// Maps pixels to clip space with y up, as in ScreenRect: on a screen 800 wide, x = 200 becomes
// -0.5. The attribute locations must match those enabled in Impl::build.
const char* const kUiVertexShader = R"GLSL(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform vec2 uScreen;
out vec2 vTexel;
out vec4 vColor;
out float vGlyph;
void main() {
    vTexel = aTexel;
    vColor = aColor;
    vGlyph = aGlyph;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Texel coordinates are divided by the texture's size here, so a glyph atlas that
// grew during the frame still matches the quads queued before it grew.
const char* const kUiFragmentShader = R"GLSL(#version 330 core
in vec2 vTexel;
in vec4 vColor;
in float vGlyph;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    float coverage = vGlyph > 0.5 ? texture(uGlyphs, vTexel / vec2(textureSize(uGlyphs, 0))).r
                                  : texture(uSprites, vTexel / vec2(textureSize(uSprites, 0))).r;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)GLSL";

// The rectangle covers the shape only, not the empty texels that SpriteSheet::add leaves around
// it.
struct Sprite {
    int x, y, w, h;  // texels in the sheet, y down
    int border;      // nine-slice border in texels; 0 stretches the whole sprite
};

constexpr int kSheet = 256;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Coverage of a shape given its signed distance in texels (negative inside), anti-aliased over one texel.
std::uint8_t coverage(float sd) { return static_cast<std::uint8_t>(std::lround(clamp01(0.5f - sd) * 255.f)); }

// Signed distance from (px, py), taken relative to the box centre, to a box with rounded corners.
// With halves of 24 and radius 14, the point (24, 0) gives 14 - 14 = 0, exactly on the edge; the
// square corner (24, 24) gives about 5.8, outside.
float roundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px) - (halfW - radius), qy = std::fabs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Generated sprite shapes, drawn as coverage into the sheet.
struct SpriteSheet {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kSheet * kSheet, 0);
    // std::less<> allows lookup by string_view without building a std::string.
    std::map<std::string, Sprite, std::less<>> sprites;
    int nextX = 0, nextY = 0, rowH = 0;

    template <typename Fn>
    void add(const std::string& name, int w, int h, int border, Fn&& shade) {
        // Sprites fill rows from left to right, each with a one-texel empty margin so linear
        // filtering doesn't pick up a neighbour. The first five reach x = 238; "diamond" needs 66
        // more and opens a second row at y = 66. There is no check on the height, so new shapes
        // must still fit within kSheet rows.
        if (nextX + w + 2 > kSheet) {
            nextX = 0;
            nextY += rowH + 2;
            rowH = 0;
        }
        const int x0 = nextX + 1, y0 = nextY + 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y0 + y) * kSheet + x0 + x] =
                    shade(static_cast<float>(x) + 0.5f, static_cast<float>(h - y) - 0.5f);  // y up inside the sprite
        sprites[name] = {x0, y0, w, h, border};
        nextX += w + 2;
        rowH = std::max(rowH, h);
    }

    SpriteSheet() {
        add("white", 4, 4, 0, [](float, float) { return std::uint8_t{255}; });
        // Radius 31 in a half-size of 32 leaves a texel for the soft edge.
        add("circle", 64, 64, 0, [](float x, float y) {
            return coverage(std::hypot(x - 32.f, y - 32.f) - 31.f);
        });
        // The absolute distance to a circle of radius 28, less 3, gives a band from 25 to 31.
        add("ring", 64, 64, 0, [](float x, float y) {
            return coverage(std::fabs(std::hypot(x - 32.f, y - 32.f) - 28.f) - 3.f);
        });
        // The corner radius of 14 stays inside the 16-texel border, so nine-slice stretching never
        // bends the curve.
        add("rounded", 48, 48, 16, [](float x, float y) {
            return coverage(roundedBoxDistance(x - 24.f, y - 24.f, 24.f, 24.f, 14.f));
        });
        add("frame", 48, 48, 16, [](float x, float y) {
            return coverage(std::fabs(roundedBoxDistance(x - 24.f, y - 24.f, 22.f, 22.f, 13.f)) - 2.f);
        });
        add("diamond", 64, 64, 0, [](float x, float y) {
            // A cut gem: a wide crown on a pointed base.
            const float dx = std::fabs(x - 32.f);
            // The half-width grows from 0 at y = 4 to 30 at y = 44, then narrows to 20.4 at the
            // flat top, y = 60. These are sideways offsets, not true distances; the factor 0.9
            // below widens the soft edge a little.
            const float sd = y > 44.f ? std::max(dx - (30.f - (y - 44.f) * 0.6f), y - 60.f)
                                      : dx - (y - 4.f) * 30.f / 40.f;
            return coverage(sd * 0.9f);
        });
        // The greatest of three edge distances is the intersection of the edges: base at y = 4
        // with a half-width of 28, tip at y = 60.
        add("triangle", 64, 64, 0, [](float x, float y) {
            const float dx = std::fabs(x - 32.f);
            return coverage(std::max({dx - (60.f - y) * 0.5f, 4.f - y, y - 60.f}));
        });
        // Squaring makes the light fall off faster near the centre: halfway out, coverage is 64 of
        // 255.
        add("glow", 64, 64, 0, [](float x, float y) {
            const float r = std::hypot(x - 32.f, y - 32.f) / 32.f;
            const float a = clamp01(1.f - r);
            return static_cast<std::uint8_t>(std::lround(a * a * 255.f));
        });
        // Strongest at the bottom, since y runs up here: 253 in the lowest row, 2 in the highest.
        add("gradient", 4, 64, 0, [](float, float y) {
            return static_cast<std::uint8_t>(std::lround(clamp01(1.f - y / 64.f) * 255.f));
        });
    }
};

// Channels outside 0..1 are clamped first, as converting them straight to a byte would wrap or be
// undefined. 0.196 becomes 50.
void rgba8(Color c, std::uint8_t out[4]) {
    out[0] = static_cast<std::uint8_t>(std::lround(clamp01(c.r) * 255.f));
    out[1] = static_cast<std::uint8_t>(std::lround(clamp01(c.g) * 255.f));
    out[2] = static_cast<std::uint8_t>(std::lround(clamp01(c.b) * 255.f));
    out[3] = static_cast<std::uint8_t>(std::lround(clamp01(c.a) * 255.f));
}

}  // namespace

struct UiPainter::Impl {
    std::unique_ptr<GlyphAtlas> atlas;
    // Must be declared before `white`, whose initialiser searches it; members are initialised in
    // declaration order.
    SpriteSheet sheet;
    GLuint program = 0;
    // OpenGL ignores a uniform set at location -1.
    GLint screen = -1, spritesSampler = -1, glyphsSampler = -1;
    GLuint vao = 0, vbo = 0;
    GLuint spriteTexture = 0, glyphTexture = 0;
    int glyphTextureW = 0, glyphTextureH = 0;
    std::size_t vboCapacity = 0;
    std::vector<UiVertex> vertices;
    int drawCalls = 0;

    // Also cleans up after a build() that failed halfway, hence the test of each name. The context
    // must still be current.
    ~Impl() {
        if (program) glDeleteProgram(program);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (spriteTexture) glDeleteTextures(1, &spriteTexture);
        if (glyphTexture) glDeleteTextures(1, &glyphTexture);
    }

    // One quad: pixel corners (x0, y0) bottom-left to (x1, y1) top-right; texel
    // corners (u0, v0) top-left to (u1, v1) bottom-right of the image (y down).
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const std::uint8_t c[4],
              bool glyph) {
        // Empty and inverted rectangles add nothing, so nine-slice parts that collapse to zero
        // size are not queued.
        if (x1 <= x0 || y1 <= y0) return;
        const float g = glyph ? 1.f : 0.f;
        // Screen y runs up and texel y runs down, so the bottom corners take v1 and the top ones
        // v0.
        const UiVertex bl{x0, y0, u0, v1, {c[0], c[1], c[2], c[3]}, g};
        const UiVertex br{x1, y0, u1, v1, {c[0], c[1], c[2], c[3]}, g};
        const UiVertex tr{x1, y1, u1, v0, {c[0], c[1], c[2], c[3]}, g};
        const UiVertex tl{x0, y1, u0, v0, {c[0], c[1], c[2], c[3]}, g};
        vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
    }

    // Solid quads sample the middle of the white sprite.
    const Sprite white = sheet.sprites.find("white")->second;
    // The 4×4 sprite's centre lies between four full texels, so linear filtering returns full
    // coverage and never reaches the empty margin.
    const float whiteU = static_cast<float>(white.x) + 2.f, whiteV = static_cast<float>(white.y) + 2.f;

    void solid(const ScreenRect& r, const std::uint8_t c[4]) {
        quad(r.x, r.y, r.x + r.width, r.y + r.height, whiteU, whiteV, whiteU, whiteV, c, false);
    }

    void sprite(const ScreenRect& r, const Sprite& s, const std::uint8_t c[4]) {
        const float sx = static_cast<float>(s.x), sy = static_cast<float>(s.y);
        const float sw = static_cast<float>(s.w), sh = static_cast<float>(s.h);
        if (s.border <= 0) {
            quad(r.x, r.y, r.x + r.width, r.y + r.height, sx, sy, sx + sw, sy + sh, c, false);
            return;
        }
        // Corners keep their size in pixels (shrunk only for rects smaller than two corners).
        const float b = static_cast<float>(s.border);
        // A rect 100 wide with a border of 16 is cut at 16 and 84. One 20 wide is cut at 10, which
        // leaves no middle, and each corner's 16 texels are squeezed into 10 pixels.
        const float cx = std::min(b, r.width * 0.5f), cy = std::min(b, r.height * 0.5f);
        const float xs[4] = {r.x, r.x + cx, r.x + r.width - cx, r.x + r.width};
        const float ys[4] = {r.y, r.y + cy, r.y + r.height - cy, r.y + r.height};
        const float us[4] = {sx, sx + b, sx + sw - b, sx + sw};
        // Listed bottom to top to pair with ys, so each part passes vs[j + 1] as its upper texel
        // row and vs[j] as its lower one.
        const float vs[4] = {sy + sh, sy + sh - b, sy + b, sy};  // bottom to top on screen
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], c, false);
    }

    // Copies the glyph's atlas rectangle into the vertices as texels, so nothing queued depends on
    // the size the atlas has now. (dx, dy) shifts the whole layout, which addText uses for
    // outlines.
    void glyphs(const TextLayout& layout, float dx, float dy, const std::uint8_t c[4]) {
        for (const PlacedGlyph& p : layout.glyphs) {
            const GlyphAtlas::Glyph& g = *p.glyph;
            const float x0 = p.x + dx, y0 = p.y + dy;
            quad(x0, y0, x0 + static_cast<float>(g.width), y0 + static_cast<float>(g.height), static_cast<float>(g.x),
                 static_cast<float>(g.y), static_cast<float>(g.x + g.width), static_cast<float>(g.y + g.height), c, true);
        }
    }

    void uploadGlyphs() {
        if (!atlas) return;
        const int w = atlas->width(), h = atlas->height();
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        // Rows are one byte per pixel and may have a width that is not a multiple of 4, the
        // default row alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new size needs new texture storage, and the full upload covers the dirty rows as well.
        // The first upload also comes this way, because the texture starts out 1×1.
        if (w != glyphTextureW || h != glyphTextureH) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, atlas->pixels().data());
            glyphTextureW = w;
            glyphTextureH = h;
        } else if (atlas->dirtyBottom() > atlas->dirtyTop()) {
            // Only whole changed rows are sent: in an atlas 512 wide, rows 40 to 60 start at byte
            // 20480 and make 20 rows.
            const int top = atlas->dirtyTop(), rows = atlas->dirtyBottom() - top;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, w, rows, GL_RED, GL_UNSIGNED_BYTE,
                            atlas->pixels().data() + static_cast<std::size_t>(top) * w);
        }
        // Only after the upload, or the changed rows would be lost to the texture.
        atlas->markClean();
    }

    void flush(GLuint framebuffer, int width, int height) {
        drawCalls = 0;
        // A target without area discards the queue too, so old quads don't turn up in a later
        // frame. Dirty atlas rows stay marked until a flush that draws.
        if (vertices.empty() || width < 1 || height < 1) {
            vertices.clear();
            return;
        }
        // Comes before the texture units are set up below, because it binds the glyph texture to
        // whichever unit is active.
        uploadGlyphs();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        // Colour uses ordinary alpha blending, while alpha adds up with factor one.
        // Half-transparent paint over an opaque target keeps alpha at 0.5 + 0.5 = 1; using source
        // alpha there as well would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(screen, static_cast<float>(width), static_cast<float>(height));
        // Samplers take texture unit numbers, not texture names; these match the two units bound
        // next.
        glUniform1i(spritesSampler, 0);
        glUniform1i(glyphsSampler, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, spriteTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const std::size_t bytes = vertices.size() * sizeof(UiVertex);
        // At least doubles when it must grow: from 1440 bytes, a need of 1584 gives 2880. It never
        // shrinks.
        if (bytes > vboCapacity) vboCapacity = std::max(bytes, vboCapacity * 2);
        // Asking for fresh storage on each flush lets the driver keep the old contents for a draw
        // still in progress instead of waiting for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        drawCalls = 1;
        // The closing calls set fixed values and don't restore earlier ones: depth test and depth
        // writes end up on, blending off, and texture unit 0 active.
        glBindVertexArray(0);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(0);
        vertices.clear();
    }

    // Creates all GL objects once. On failure `error` may stay empty, for instance when only the
    // final GL error check fails, and the objects made so far are left to the destructor.
    bool build(std::string& error) {
        program = gl::buildProgram(kUiVertexShader, kUiFragmentShader, error);
        if (!program) return false;
        screen = glGetUniformLocation(program, "uScreen");
        spritesSampler = glGetUniformLocation(program, "uSprites");
        glyphsSampler = glGetUniformLocation(program, "uGlyphs");
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        // The vertex array records these layouts together with the buffer bound at the time, so
        // flush only has to bind the array again.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        // Normalised, so bytes 0..255 reach the shader as 0..1.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, glyph)));
        glBindVertexArray(0);
        auto makeTexture = [](GLuint& tex) {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            // No mipmaps are uploaded, and the default minifying filter would need them; without
            // this setting the textures would be incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        };
        makeTexture(spriteTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSheet, kSheet, 0, GL_RED, GL_UNSIGNED_BYTE, sheet.pixels.data());
        makeTexture(glyphTexture);
        // A 1×1 stand-in until the first glyph arrives (or for good, without a font).
        const std::uint8_t zero = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &zero);
        glyphTextureW = glyphTextureH = 1;
        return gl::drainErrors() == GL_NO_ERROR;
    }
};

// Kept by hand beside the SpriteSheet constructor; a shape added there must be added here too.
const std::vector<std::string>& UiPainter::spriteNames() {
    static const std::vector<std::string> names{"white", "circle", "ring",     "rounded", "frame",
                                                "diamond", "triangle", "glow", "gradient"};
    return names;
}

// Returns null without a usable context or when the GL setup fails. A font that cannot be opened
// is no failure: the atlas stays null, text is skipped and measures as zero, and shapes still
// draw.
std::unique_ptr<UiPainter> UiPainter::create(const std::string& fontPath) {
    std::string why;
    if (!gl::haveContext(why)) {
        Log::info("UiPainter: cannot draw with OpenGL (" + why + ")");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->build(why)) {
        Log::info("UiPainter: could not set up its shader and textures" + (why.empty() ? "" : ": " + why));
        return nullptr;
    }
    impl->atlas = GlyphAtlas::open(fontPath);
    return std::unique_ptr<UiPainter>(new UiPainter(std::move(impl)));
}

UiPainter::UiPainter(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

UiPainter::~UiPainter() = default;

void UiPainter::addQuad(const ScreenRect& rect, Color color) {
    std::uint8_t c[4];
    rgba8(color, c);
    m->solid(rect, c);
}

// `color` tints the shape and its alpha scales the shape's coverage. An unknown name still shows
// up, as a solid rectangle.
void UiPainter::addSprite(const ScreenRect& rect, std::string_view name, Color color) {
    std::uint8_t c[4];
    rgba8(color, c);
    auto it = m->sheet.sprites.find(name);
    if (it == m->sheet.sprites.end()) {
        Log::once("UiPainter.sprite:" + std::string(name),
                  "UiPainter: no sprite named '" + std::string(name) + "'; drawn as a plain rectangle");
        m->solid(rect, c);
        return;
    }
    m->sprite(rect, it->second, c);
}

// Lays the text out once and reuses the positions for the outline and the fill. The fill is queued
// last so that it covers the outline copies; a visible glyph with an outline costs nine quads.
void UiPainter::addText(const ScreenRect& rect, std::string_view text, const TextStyle& style) {
    if (!m->atlas || text.empty()) return;
    const TextLayout layout = layoutText(*m->atlas, rect, text, style);
    if (style.outlineColor.a > 0.f && style.outlineDistance > 0.f) {
        std::uint8_t oc[4];
        rgba8(style.outlineColor, oc);
        const float d = style.outlineDistance;
        const float offsets[8][2] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
        for (const auto& o : offsets) m->glyphs(layout, o[0], o[1], oc);
    }
    std::uint8_t c[4];
    rgba8(style.color, c);
    m->glyphs(layout, 0.f, 0.f, c);
}

// Runs the same layout as addText, so the size matches what would be drawn at that width, and the
// glyphs are rasterised in advance. Nothing is queued.
Vec2 UiPainter::measureText(std::string_view text, const TextStyle& style, float maxWidth) {
    if (!m->atlas) return {};
    TextStyle s = style;
    // The rectangle below has no height, so truncation would drop every line.
    s.truncate = false;
    const TextLayout layout = layoutText(*m->atlas, {0.f, 0.f, maxWidth, 0.f}, text, s);
    return {layout.width, layout.height};
}

// Only targets of type gl::GlTarget expose a framebuffer to draw into. For others the queue is
// dropped, so it cannot spill into the next target.
void UiPainter::flush(RenderTarget& target) {
    auto* t = dynamic_cast<gl::GlTarget*>(&target);
    if (!t) {
        Log::once("UiPainter.foreignTarget", "UiPainter: asked to draw into a target GlRenderer did not make; ignored");
        m->vertices.clear();
        return;
    }
    m->flush(t->framebuffer(), t->width(), t->height());
}

// Framebuffer 0 is the default framebuffer, the window's own.
void UiPainter::flushToScreen(int width, int height) { m->flush(0, width, height); }

// Drops the quads unseen; glyphs rasterised for them stay in the atlas.
void UiPainter::clear() { m->vertices.clear(); }

// Relies on quad() adding exactly six vertices each time.
std::size_t UiPainter::queuedQuads() const { return m->vertices.size() / 6; }

// 1 after a flush that drew, 0 after one with nothing to draw or no area.
int UiPainter::lastDrawCalls() const { return m->drawCalls; }

// Null when the font could not be opened. The painter keeps ownership.
GlyphAtlas* UiPainter::glyphs() { return m->atlas.get(); }

}  // namespace cf
