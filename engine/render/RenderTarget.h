#pragma once
// An off-screen picture a renderer draws a camera into. Created by a Renderer,
// which alone knows what stands behind it (a GL framebuffer, or nothing).
namespace cf {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    /// Size in pixels, as created.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace cf
