/*
 * Records draw calls as items and replays them on a painter in the order they were added. Items
 * are reused from frame to frame, with m_used marking how many belong to the current one.
 */
#include "app/game/UiDrawList.h"

#include "platform/gl/UiPainter.h"

namespace cf {

// After a frame of five items and a clear, the next five calls reuse them and a sixth grows the
// vector. A reused item keeps its old values, so each add method sets every field paint reads for
// its kind.
UiDrawList::Item& UiDrawList::next() {
    if (m_used == m_items.size()) m_items.emplace_back();
    return m_items[m_used++];
}

void UiDrawList::addQuad(const ScreenRect& rect, Color color) {
    Item& i = next();
    i.kind = Kind::Quad;
    i.rect = rect;
    i.color = color;
}

void UiDrawList::addSprite(const ScreenRect& rect, std::string_view name, Color color) {
    Item& i = next();
    i.kind = Kind::Sprite;
    i.rect = rect;
    i.color = color;
    i.text.assign(name);
}

void UiDrawList::addText(const ScreenRect& rect, std::string_view text, const TextStyle& style) {
    Item& i = next();
    i.kind = Kind::Text;
    i.rect = rect;
    i.text.assign(text);
    i.style = style;
}

void UiDrawList::paint(UiPainter& painter) const {
    for (std::size_t n = 0; n < m_used; ++n) {
        const Item& i = m_items[n];
        switch (i.kind) {
            case Kind::Quad: painter.addQuad(i.rect, i.color); break;
            case Kind::Sprite: painter.addSprite(i.rect, i.text, i.color); break;
            case Kind::Text: painter.addText(i.rect, i.text, i.style); break;
        }
    }
}

}  // namespace cf
