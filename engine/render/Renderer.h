#pragma once
// Draws the scene as a camera sees it into off-screen targets and reads the
// pixels back. The OpenGL renderer implements it; NullRenderer stands in for
// headless runs.
#include <memory>

#include "engine/render/RenderTarget.h"
#include "engine/render/RgbImage.h"

namespace cf {

class Camera;

class Renderer {
public:
    /// Largest side of a render target, in pixels.
    static constexpr int kMaxTargetSize = 16384;

    virtual ~Renderer() = default;
    /// A new off-screen target of `width` × `height` pixels. [Limit: 1..kMaxTargetSize]
    /// Sizes outside the limit log one line and give null.
    virtual std::unique_ptr<RenderTarget> createTarget(int width, int height) = 0;
    /// Draws the scene of `camera`'s engine as `camera` sees it into `target`. The
    /// target's size stands in for the camera's viewport (its aspect ratio included);
    /// the camera's own viewport fields are left unchanged.
    virtual void render(const Camera& camera, RenderTarget& target) = 0;
    /// The target's pixels as RGB8, rows from the top (the top row is what the camera
    /// sees at the top of its view).
    virtual RgbImage readPixels(const RenderTarget& target) = 0;
};

}  // namespace cf
