/*
 * Builds a GL program from two GLSL sources: each is compiled and attached, the attribute
 * locations are fixed, and then all is linked. The compile and link results are checked, and GL's
 * log goes into the error message.
 */
#include "platform/display/render/ShaderProgram.h"

#include <array>

#include <GLES2/gl2.h>

#include "platform/core/Error.h"

namespace brackmoor {
namespace {

using Log = std::array<char, 1024>;

void attach(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* const text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    Log log{};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // Only marks the shader for deletion: while attached it stays alive, and it goes when the
    // program does.
    glDeleteShader(shader);
    if (compiled == GL_FALSE) fail(std::string("Cannot compile a shader: ") + log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource,
                             std::initializer_list<const char*> attributes)
    : mName(glCreateProgram()) {
    if (mName == 0) fail("Cannot draw without an OpenGL ES context");
    attach(mName, GL_VERTEX_SHADER, vertexSource);
    attach(mName, GL_FRAGMENT_SHADER, fragmentSource);
    // Locations take effect at linking, so they must be bound before it. The painter's list gives
    // aPosition 0, aUv 1 and aColor 2.
    for (GLuint location = 0; const char* attribute : attributes) glBindAttribLocation(mName, location++, attribute);
    glLinkProgram(mName);

    GLint linked = GL_FALSE;
    glGetProgramiv(mName, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        Log log{};
        glGetProgramInfoLog(mName, log.size(), nullptr, log.data());
        fail(std::string("Cannot link a shader: ") + log.data());
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(mName);
}

void ShaderProgram::use() const {
    glUseProgram(mName);
}

int ShaderProgram::getUniform(const char* name) const {
    // Gives -1 for a name that is not an active uniform; GL silently ignores values set at -1.
    return glGetUniformLocation(mName, name);
}

}  // namespace brackmoor
