/*
 * Creates and frees an offscreen framebuffer with a linear-filtered colour texture and an optional
 * depth renderbuffer. create checks the driver's limits, builds the attachments and hands the
 * target out only if the framebuffer is complete and GL raised no error. The destructor deletes GL
 * names, so it needs the context current.
 */
#include "platform/gl/internal/GlTarget.h"

namespace cf::gl {

std::unique_ptr<GlTarget> GlTarget::create(int width, int height, bool withDepth, std::string& why) {
    GLint maxTexture = 0, maxRenderbuffer = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    if (width > maxTexture || height > maxTexture || width > maxRenderbuffer || height > maxRenderbuffer ||
        width > maxViewport[0] || height > maxViewport[1]) {
        why = "larger than the driver allows (" + std::to_string(maxTexture) + " pixels a side)";
        return nullptr;
    }
    // Errors left by earlier calls would otherwise be blamed on this target.
    drainErrors();
    // From here on t owns each GL name as it is generated, so a failing return frees them through
    // the destructor.
    std::unique_ptr<GlTarget> t(new GlTarget);
    t->m_width = width;
    t->m_height = height;
    glGenTextures(1, &t->m_color);
    glBindTexture(GL_TEXTURE_2D, t->m_color);
    // The null pointer allocates storage without filling it; the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t->m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t->m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->m_color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t->m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t->m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->m_depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum error = drainErrors();
    // Framebuffer 0 is bound again on success and failure alike; the previous binding is not
    // restored.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (error == GL_OUT_OF_MEMORY) {
        why = "out of memory";
        return nullptr;
    }
    if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
        why = "framebuffer incomplete (status " + std::to_string(status) + ", error " + std::to_string(error) + ")";
        return nullptr;
    }
    return t;
}

GlTarget::~GlTarget() {
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_color) glDeleteTextures(1, &m_color);
    // m_depth is 0 for a target made without depth.
    if (m_depth) glDeleteRenderbuffers(1, &m_depth);
}

}  // namespace cf::gl
