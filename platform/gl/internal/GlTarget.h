#pragma once
// Private to platform/gl: a framebuffer with an RGBA8 colour texture and,
// optionally, a 24-bit depth buffer. It is the RenderTarget the GL renderer
// hands out, and the scratch picture of the blur.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"
#include "platform/gl/internal/Gl.h"

namespace cf::gl {

class GlTarget : public RenderTarget {
public:
    /// A complete framebuffer of `width` × `height`, or null with `why` set (too big for the
    /// driver, out of memory, incomplete).
    static std::unique_ptr<GlTarget> create(int width, int height, bool withDepth, std::string& why);
    ~GlTarget() override;
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    GLuint framebuffer() const { return m_fbo; }
    GLuint colorTexture() const { return m_color; }

private:
    GlTarget() = default;
    int m_width = 0, m_height = 0;
    GLuint m_fbo = 0, m_color = 0, m_depth = 0;
};

}  // namespace cf::gl
