#pragma once
// Stand-ins the engine is given while its steps run on the simulation thread, for
// services that only work on the main thread: each hands its calls to the main
// thread and waits for them (see SimulationThread::callOnMain).
#include <memory>
#include <string>

#include "engine/core/Clipboard.h"
#include "engine/render/Renderer.h"

namespace cf {

class SimulationThread;

/// Draws with `real` (a GL renderer) on the main thread. Its targets wrap the real ones,
/// and give them back to the main thread when they go.
class MainThreadRenderer : public Renderer {
public:
    MainThreadRenderer(Renderer& real, SimulationThread& thread) : m_real(real), m_thread(thread) {}

    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void render(const Camera& camera, RenderTarget& target) override;
    RgbImage readPixels(const RenderTarget& target) override;

private:
    Renderer& m_real;
    SimulationThread& m_thread;
};

/// The system clipboard `real`, read and written on the main thread.
class MainThreadClipboard : public Clipboard {
public:
    MainThreadClipboard(std::shared_ptr<Clipboard> real, SimulationThread& thread)
        : m_real(std::move(real)), m_thread(thread) {}

    std::string text() override;
    bool setText(const std::string& text) override;

private:
    std::shared_ptr<Clipboard> m_real;
    SimulationThread& m_thread;
};

}  // namespace cf
