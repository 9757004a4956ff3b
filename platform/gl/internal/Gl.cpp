/*
 * Wraps the raw OpenGL calls that the rest of this folder needs for building shader programs and
 * checking context state. buildProgram compiles both stages through compile, links them and passes
 * any driver log back through a string, so a caller tests for 0. haveContext belongs before other
 * GL work, and drainErrors clears old errors so that a later check sees only new ones.
 */
#include "platform/gl/internal/Gl.h"

#include <vector>

namespace cf::gl {

namespace {

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // A reported length of 0 still gives one zero byte, so log.data() is a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return p;
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(p, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return 0;
}

bool haveContext(std::string& why) {
    // With no current context the dispatch layer answers null rather than crashing.
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        why = "no current OpenGL context";
        return false;
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // A context older than 3.0 does not know these two queries, so major stays 0 and is refused
    // here.
    if (major < 3 || (major == 3 && minor < 3)) {
        why = std::string("OpenGL ") + reinterpret_cast<const char*>(version) + " is older than 3.3";
        return false;
    }
    return true;
}

GLenum drainErrors() {
    GLenum first = GL_NO_ERROR;
    // The cap ends the loop even when glGetError keeps reporting an error.
    for (int i = 0; i < 32; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = e;
    }
    return first;
}

}  // namespace cf::gl
