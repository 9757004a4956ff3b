#include "app/game/UiDrawing.h"

#include "app/game/UiDrawList.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiSystem.h"
#include "platform/gl/UiPainter.h"

namespace cf {

namespace {

// A control's own picture shows its state: darker while held down, faded when it
// cannot be used, so a press is seen before the release makes it a click.
Color stateTint(const Graphic& g, Color c) {
    const auto* control = g.gameObject().getComponent<Selectable>();
    if (!control) return c;
    if (!control->interactable()) return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a * 0.7f};
    if (control->isPressed()) return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
    return c;
}

TextAlign alignOf(TextAnchor a) {
    // Both enumerations list the nine positions in the same order.
    return static_cast<TextAlign>(static_cast<int>(a));
}

}  // namespace

int UiDrawing::queue(const Engine& engine, UiPainter& painter) {
    m_list.clear();
    const int queued = queue(engine, m_list);
    m_list.paint(painter);
    return queued;
}

int UiDrawing::queue(const Engine& engine, UiDrawList& painter) {
    const UiSystem* ui = UiSystem::find(engine);
    if (!ui) return 0;
    ui->collectGraphics(m_graphics);
    int queued = 0;
    for (Graphic* g : m_graphics) {
        if (g->color.a <= 0.f) continue;  // invisible, though it may still take the pointer
        UiLayout layout;
        if (!uiLayoutOf(g->gameObject(), layout)) continue;
        const Rect r = layout.screenRect();
        if (r.width <= 0.f || r.height <= 0.f) continue;
        const ScreenRect rect{r.x, r.y, r.width, r.height};
        if (auto* text = dynamic_cast<const Text*>(g)) {
            if (text->text.empty()) continue;
            const float scale = layout.scaleFactor * layout.scale.y;
            TextStyle style;
            style.fontSize = float(text->fontSize < 1 ? 1 : text->fontSize) * scale;
            style.color = text->color;
            style.align = alignOf(text->alignment);
            style.wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
            style.truncate = text->verticalOverflow == VerticalWrapMode::Truncate;
            style.fitHeight = text->bestFit;
            style.bold = text->bold;
            if (text->outline) {
                style.outlineColor = text->outlineColor;
                style.outlineDistance = text->outlineDistance * scale;
            }
            painter.addText(rect, text->text, style);
        } else if (auto* image = dynamic_cast<const Image*>(g)) {
            const Color c = stateTint(*image, image->color);
            if (image->sprite.empty()) painter.addQuad(rect, c);
            else painter.addSprite(rect, image->sprite, c);
        } else {
            continue;
        }
        ++queued;
    }
    // The controller's focus: a bright frame just outside the focused control, over everything.
    if (const UiFocus* focus = UiFocus::find(engine)) {
        if (const auto r = focus->focusRect()) {
            const float grow = 5.f;
            painter.addSprite({r->x - grow, r->y - grow, r->width + 2 * grow, r->height + 2 * grow}, "frame",
                              Color{1.f, 0.84f, 0.25f, 1.f});
            ++queued;
        }
    }
    return queued;
}

}  // namespace cf
