/*
 * Forwards renderer and clipboard calls through SimulationThread::callOnMain. Each call blocks
 * until its lambda has run, so the lambdas can capture locals by reference and write results
 * straight into them. Targets are wrapped on creation and unwrapped again before the real renderer
 * sees them.
 */
#include "app/game/MainThreadServices.h"

#include "app/game/SimulationThread.h"
#include "engine/core/Log.h"

namespace cf {

namespace {

// Pairs a real target with the thread object needed to release it. The SimulationThread must
// outlive every such target, because the destructor calls into it.
class ForwardedTarget : public RenderTarget {
public:
    ForwardedTarget(std::unique_ptr<RenderTarget> real, SimulationThread& thread)
        : m_real(std::move(real)), m_thread(thread) {}
    // The real target holds GL objects: they go on the thread that owns the context.
    ~ForwardedTarget() override { m_thread.callOnMain([this] { m_real.reset(); }); }
    // The size is read on the calling thread, with no handover to the main thread.
    int width() const override { return m_real->width(); }
    int height() const override { return m_real->height(); }
    RenderTarget& real() const { return *m_real; }

private:
    std::unique_ptr<RenderTarget> m_real;
    SimulationThread& m_thread;
};

}  // namespace

std::unique_ptr<RenderTarget> MainThreadRenderer::createTarget(int width, int height) {
    std::unique_ptr<RenderTarget> real;
    m_thread.callOnMain([&] { real = m_real.createTarget(width, height); });
    // A failed creation is passed on as null and never wrapped, so a ForwardedTarget starts out
    // with a real target to dereference.
    if (!real) return nullptr;
    return std::make_unique<ForwardedTarget>(std::move(real), m_thread);
}

void MainThreadRenderer::render(const Camera& camera, RenderTarget& target) {
    // The real renderer must get the target it made itself, not the wrapper; the cast gives null
    // for any other kind of target.
    auto* t = dynamic_cast<ForwardedTarget*>(&target);
    if (!t) {
        Log::once("MainThreadRenderer.foreignTarget", "Renderer: asked to draw into a target it did not make; ignored");
        return;
    }
    m_thread.callOnMain([&] { m_real.render(camera, t->real()); });
}

RgbImage MainThreadRenderer::readPixels(const RenderTarget& target) {
    const auto* t = dynamic_cast<const ForwardedTarget*>(&target);
    if (!t) {
        Log::once("MainThreadRenderer.foreignRead", "Renderer: asked to read a target it did not make; black picture");
        // The picture keeps the target's size, so a caller that relies on the dimensions still
        // gets them.
        return RgbImage(target.width(), target.height());
    }
    RgbImage image;
    m_thread.callOnMain([&] { image = m_real.readPixels(t->real()); });
    return image;
}

std::string MainThreadClipboard::text() {
    std::string out;
    m_thread.callOnMain([&] { out = m_real->text(); });
    return out;
}

bool MainThreadClipboard::setText(const std::string& text) {
    bool ok = false;
    m_thread.callOnMain([&] { ok = m_real->setText(text); });
    return ok;
}

}  // namespace cf
