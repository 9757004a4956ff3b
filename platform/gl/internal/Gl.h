#pragma once
// Private to platform/gl: the OpenGL 3.3 core declarations. The prototypes
// define must come before the first GL header, or core functions are silently
// left undeclared; keep every GL include behind this header.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <string>

namespace cf::gl {

/// A compiled and linked program, or 0 with `error` set to the driver's log.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
/// True when a context is current and offers OpenGL 3.3 or later; otherwise sets `why`.
bool haveContext(std::string& why);
/// Drains the GL error queue; returns the first error seen (GL_NO_ERROR when none).
GLenum drainErrors();

}  // namespace cf::gl
