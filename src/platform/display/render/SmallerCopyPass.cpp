#include "platform/display/render/SmallerCopyPass.h"

#include <algorithm>
#include <array>

#include <GLES3/gl3.h>

#include "platform/display/render/GlVersion.h"

namespace brackmoor {
namespace {

// The quad covers the level that is made, and reads all of the one above at each of its pixels' centres.
constexpr const char* VERTEX = R"(
    attribute vec2 aCorner;
    varying vec2 vUv;
    void main() {
        gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
        vUv = aCorner;
    })";

// Only GL ES 3 draws with it, which always has the high precision.
constexpr const char* FRAGMENT = R"(
    precision highp float;
    uniform sampler2D uImage;
    varying vec2 vUv;
    void main() { gl_FragColor = texture2D(uImage, vUv); })";

// The corners in the order in which GL's own making of copies draws them, as a fan: software GL works out where each
// pixel reads from the triangles' corners in floating point, so that the other diagonal reads some pixels a 256th
// apart.
constexpr std::array<float, 8> CORNERS = {0, 0, 1, 0, 1, 1, 0, 1};
constexpr GLsizei CORNER_COUNT = 4;

// GL's own choice of the last level.
constexpr GLint ALL_LEVELS = 1000;

PixelSize sizeOf(PixelSize size, int level) {
    return {std::max(size.width >> level, 1), std::max(size.height >> level, 1)};
}

/// What the pass changes of GL's state, put back as it was.
class KeptState {
public:
    KeptState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &mProgram);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &mArrayBuffer);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &mVertexArray);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &mFramebuffer);
        glGetIntegerv(GL_VIEWPORT, mViewport.data());
        glGetIntegerv(GL_ACTIVE_TEXTURE, &mUnit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &mTexture);
    }
    ~KeptState() {
        mScissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
        mBlend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(mTexture));
        glActiveTexture(static_cast<GLenum>(mUnit));
        glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(mFramebuffer));
        glBindVertexArray(static_cast<GLuint>(mVertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(mArrayBuffer));
        glUseProgram(static_cast<GLuint>(mProgram));
    }
    KeptState(const KeptState&) = delete;
    KeptState& operator=(const KeptState&) = delete;

private:
    GLint mProgram = 0;
    GLint mArrayBuffer = 0;
    GLint mVertexArray = 0;
    GLint mFramebuffer = 0;
    std::array<GLint, 4> mViewport{};
    GLint mUnit = 0;
    GLint mTexture = 0;
    bool mScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    bool mBlend = glIsEnabled(GL_BLEND) == GL_TRUE;
};

}  // namespace

SmallerCopyPass::SmallerCopyPass() {
    smCurrent = this;
    if (!isGles3()) return;
    mProgram.emplace(VERTEX, FRAGMENT, std::initializer_list<const char*>{"aCorner"});
    GLint arrayBuffer = 0;
    GLint vertexArray = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mCorners);
    glBindBuffer(GL_ARRAY_BUFFER, mCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(CORNERS), CORNERS.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glGenFramebuffers(1, &mFramebuffer);
}

SmallerCopyPass::~SmallerCopyPass() {
    if (smCurrent == this) smCurrent = nullptr;
    if (!mProgram) return;
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteBuffers(1, &mCorners);
    glDeleteVertexArrays(1, &mVertexArray);
}

// Every level to be made is given its size first, so that software GL sets their memory aside once, not at each.
// Each is then drawn from the one above, which alone is read (the base and the last level), without blending and with
// plain filtering, as GL's own copy reads it.
bool SmallerCopyPass::make(unsigned name, PixelSize size, int fromLevel, int toLevel) const {
    if (!mProgram) return false;
    const KeptState kept;
    glBindTexture(GL_TEXTURE_2D, name);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        const PixelSize made = sizeOf(size, level);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, made.width, made.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    mProgram->use();
    glBindVertexArray(mVertexArray);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    for (int level = fromLevel + 1; level <= toLevel; ++level) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
        const PixelSize made = sizeOf(size, level);
        glViewport(0, 0, made.width, made.height);
        glDrawArrays(GL_TRIANGLE_FAN, 0, CORNER_COUNT);
    }
    // A texture that stayed attached would be kept after its picture has gone.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, ALL_LEVELS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    return true;
}

}  // namespace brackmoor
