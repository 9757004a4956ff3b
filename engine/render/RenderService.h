#pragma once
// Where components find the renderer that draws cameras into off-screen targets
// and the picture encoders, so that a component can take a picture without
// knowing what stands behind them. The application installs both.
#include <memory>

#include "engine/render/PictureEncoder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EngineSystem.h"

namespace cf {

class Engine;

class RenderService : public EngineSystem {
public:
    /// The engine's service, added on first use (with no renderer and no encoder).
    static RenderService& install(Engine& engine);
    /// The engine's service, or null when none was installed.
    static RenderService* find(const Engine& engine);

    /// The renderer to draw with; it must outlive its use here (null: none).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    /// Makes `renderer` the one to draw with and keeps it alive (headless runs' null renderer).
    void adoptRenderer(std::unique_ptr<Renderer> renderer) {
        m_owned = std::move(renderer);
        m_renderer = m_owned.get();
    }
    Renderer* renderer() const { return m_renderer; }
    void setEncoder(std::shared_ptr<const PictureEncoder> encoder) { m_encoder = std::move(encoder); }
    /// Shared so that a writer thread may keep it while it encodes.
    std::shared_ptr<const PictureEncoder> encoder() const { return m_encoder; }

private:
    std::unique_ptr<Renderer> m_owned;
    Renderer* m_renderer = nullptr;
    std::shared_ptr<const PictureEncoder> m_encoder;
};

}  // namespace cf
