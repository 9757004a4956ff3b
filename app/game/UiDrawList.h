#pragma once
// The canvases' quads, sprites and texts of one frame, kept as plain data in the
// order they were added, so that the engine can be read on one thread and the UI
// painter fed on the GL thread later (paint).
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Field.h"
#include "platform/gl/TextLayout.h"

namespace cf {

class UiPainter;

class UiDrawList {
public:
    /// The same as UiPainter's: a rectangle filled with `color`, sprite `name` over `rect`,
    /// UTF-8 `text` laid out in `rect`.
    void addQuad(const ScreenRect& rect, Color color);
    void addSprite(const ScreenRect& rect, std::string_view name, Color color);
    void addText(const ScreenRect& rect, std::string_view text, const TextStyle& style);

    /// Queues everything on `painter`, in order; the caller flushes. The list stays.
    void paint(UiPainter& painter) const;
    void clear() { m_used = 0; }
    std::size_t size() const { return m_used; }

private:
    enum class Kind { Quad, Sprite, Text };
    struct Item {
        Kind kind;
        ScreenRect rect;
        Color color;
        std::string text;  // the sprite's name or the text
        TextStyle style;
    };
    Item& next();
    // Items past m_used are kept, so their strings' memory serves the next frames.
    std::vector<Item> m_items;
    std::size_t m_used = 0;
};

}  // namespace cf
