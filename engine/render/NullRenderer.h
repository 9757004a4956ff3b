#pragma once
// A renderer that draws nothing: its targets read back as black pictures of
// the right size. For headless runs and tests.
#include "engine/render/Renderer.h"

namespace cf {

class NullRenderer : public Renderer {
public:
    std::unique_ptr<RenderTarget> createTarget(int width, int height) override;
    void render(const Camera& camera, RenderTarget& target) override;
    RgbImage readPixels(const RenderTarget& target) override;
    /// Number of render() calls so far.
    int renderCount() const { return m_renderCount; }

private:
    int m_renderCount = 0;
};

}  // namespace cf
