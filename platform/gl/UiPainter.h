#pragma once
// Draws the user interface: solid and sprite quads and text, queued during
// the frame and drawn in one batch, in the order they were added, over what
// the scene renderer drew. Coordinates are pixels of the surface drawn to,
// origin at the bottom-left, y up (as the UI's screen rects).
//
// Sprites are small generated shapes (see spriteNames()) tinted by a colour;
// the rounded ones stretch as nine slices so their corners keep their shape.
// Needs a current GL context, like GlRenderer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Field.h"
#include "platform/gl/GlyphAtlas.h"
#include "platform/gl/TextLayout.h"

namespace cf {

class RenderTarget;

class UiPainter {
public:
    /// "white" (solid), "circle", "ring", "rounded" (rounded rectangle), "frame" (its
    /// outline), "diamond", "triangle" (pointing up), "glow" (soft round spot),
    /// "gradient" (opaque at the bottom, clear at the top).
    static const std::vector<std::string>& spriteNames();

    /// A painter on the current GL context with glyphs of face 0 of `fontPath`. Null,
    /// with one log line, when there is no usable context. A font that does not load
    /// is logged once and leaves text undrawn; quads still draw.
    static std::unique_ptr<UiPainter> create(const std::string& fontPath = GlyphAtlas::kDefaultFont);
    ~UiPainter();

    /// Queues a rectangle filled with `color`.
    void addQuad(const ScreenRect& rect, Color color);
    /// Queues sprite `name` stretched over `rect`, tinted by `color`. An unknown name
    /// is logged once and drawn as a solid quad.
    void addSprite(const ScreenRect& rect, std::string_view name, Color color);
    /// Queues UTF-8 `text` laid out in `rect` (see TextLayout.h).
    void addText(const ScreenRect& rect, std::string_view text, const TextStyle& style);
    /// Size in pixels the text would take, wrapped to `maxWidth` when the style wraps.
    Vec2 measureText(std::string_view text, const TextStyle& style, float maxWidth = 1e9f);

    /// Draws the queue into `target` (a GlRenderer target) and empties it.
    void flush(RenderTarget& target);
    /// Draws the queue into the window's framebuffer of `width` × `height` pixels and empties it.
    void flushToScreen(int width, int height);
    /// Empties the queue without drawing.
    void clear();

    /// Quads queued (each glyph, and each copy of an outline, is one).
    std::size_t queuedQuads() const;
    /// Draw calls of the last flush (one for any number of quads; 0 when empty).
    int lastDrawCalls() const;
    /// The glyph atlas; null when the font did not load.
    GlyphAtlas* glyphs();

private:
    struct Impl;
    explicit UiPainter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace cf
