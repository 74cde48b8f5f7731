#include "platform/display/render/GlWarmUp.h"

#include <array>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL_video.h>

#include "platform/display/Bitmap.h"

namespace brackmoor {
namespace {

// Sides that are a power of two and sides that are not, each way round; large enough that making their smaller copies
// goes the ways that a picture's does, down to the last pixel.
constexpr std::array<PixelSize, 4> MIPMAPPED_SHAPES = {{{128, 128}, {129, 129}, {128, 129}, {129, 128}}};

struct Progress {
    SDL_GLContext context = nullptr;
    std::size_t next = 0;
};

}  // namespace

bool GlWarmUp::run(std::chrono::steady_clock::duration budget) {
    static thread_local Progress progress;
    const SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (context == nullptr) return true;
    if (context != progress.context) progress = {.context = context};

    const auto end = std::chrono::steady_clock::now() + budget;
    while (progress.next < MIPMAPPED_SHAPES.size()) {
        warmUp(progress.next++);
        if (std::chrono::steady_clock::now() >= end) break;
    }
    return progress.next == MIPMAPPED_SHAPES.size();
}

void GlWarmUp::warmUp(std::size_t piece) {
    const auto [width, height] = MIPMAPPED_SHAPES.at(piece);
    const std::vector<Pixel> pixels(static_cast<std::size_t>(width * height));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glFinish();  // so that the time goes here, not into the next frame
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glDeleteTextures(1, &name);
}

}  // namespace brackmoor
