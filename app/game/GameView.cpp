/*
 * Shows a frame by letting the renderer draw the scene first and then flushing the painter's
 * queued items over it. drawToScreen and capture read the engine while they draw. The collected
 * path goes through two buffers instead: collect fills one, swapCollected flips the index, and
 * drawCollected replays the other.
 */
#include "app/game/GameView.h"

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/UiPainter.h"

namespace cf {

std::unique_ptr<GameView> GameView::create(std::shared_ptr<const MeshLibrary> meshes) {
    // The constructor is private, so make_unique cannot reach it. If a later step fails, the
    // half-built view is destroyed on return.
    std::unique_ptr<GameView> view(new GameView);
    view->m_renderer = GlRenderer::create(std::move(meshes));
    if (!view->m_renderer) return nullptr;
    view->m_painter = UiPainter::create();
    if (!view->m_painter) return nullptr;
    return view;
}

// Defaulted here because the header only declares UiPainter, and unique_ptr needs the full type to
// delete it.
GameView::~GameView() = default;

void GameView::queueUi(Engine& engine, int width, int height, bool noCamera) {
    // Without a camera nothing clears the picture; a dark backdrop stands in for the scene.
    if (noCamera) m_painter->addQuad({0.f, 0.f, float(width), float(height)}, Color{0.06f, 0.07f, 0.09f, 1.f});
    m_ui.queue(engine, *m_painter);
}

void GameView::drawToScreen(Engine& engine, int width, int height) {
    // Returning before queueUi also keeps items from piling up in the painter with no flush to
    // follow.
    if (width < 1 || height < 1) return;
    Camera* cam = Camera::main(engine);
    if (cam) m_renderer->renderToScreen(*cam, width, height);
    queueUi(engine, width, height, !cam);
    m_painter->flushToScreen(width, height);
}

void GameView::collect(Engine& engine, int width, int height) {
    // With m_drawn at 0 this fills buffer 1; after the swap m_drawn is 1 and the next collect
    // fills buffer 0.
    Collected& c = m_collected[1 - m_drawn];
    const Camera* cam = Camera::main(engine);
    if (cam) GlRenderer::collect(*cam, c.scene);
    else c.scene.clear();
    c.noCamera = !cam;
    c.width = width;
    c.height = height;
    // Queueing into a list appends to it, so without this the buffer's previous frame would be
    // painted again.
    c.ui.clear();
    c.drawing.queue(engine, c.ui);
}

void GameView::swapCollected() { m_drawn = 1 - m_drawn; }

void GameView::drawCollected(int width, int height) {
    if (width < 1 || height < 1) return;
    const Collected& c = m_collected[m_drawn];
    m_renderer->drawToScreen(c.scene, width, height);
    // Without a camera nothing clears the picture; a dark backdrop stands in for the scene.
    if (c.noCamera) m_painter->addQuad({0.f, 0.f, float(width), float(height)}, Color{0.06f, 0.07f, 0.09f, 1.f});
    c.ui.paint(*m_painter);
    m_painter->flushToScreen(width, height);
}

RgbImage GameView::capture(Engine& engine, int width, int height) {
    if (!m_target || m_target->width() != width || m_target->height() != height) {
        // The old target goes before the new one is made, so the two never exist together. If
        // creation fails, m_target stays null and the next capture tries again.
        m_target.reset();
        m_target = m_renderer->createTarget(width, height);
        if (!m_target) return {};
    }
    Camera* cam = Camera::main(engine);
    if (cam) m_renderer->render(*cam, *m_target);
    queueUi(engine, width, height, !cam);
    m_painter->flush(*m_target);
    return m_renderer->readPixels(*m_target);
}

}  // namespace cf
