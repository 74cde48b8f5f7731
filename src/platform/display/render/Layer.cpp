/*
 * Keeps one framebuffer for an off-screen picture and replaces the image behind it only when
 * another size is asked for.
 */
#include "platform/display/render/Layer.h"

#include <GLES2/gl2.h>

namespace brackmoor {

Layer::~Layer() {
    if (mFramebuffer != 0) glDeleteFramebuffers(1, &mFramebuffer);
}

void Layer::bindAsTarget(PixelSize size) {
    if (mFramebuffer == 0) glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    if (mImage && mImage->getSize() == size) return;

    // The bind creates the texture, since the name to attach is 0 before it.
    mImage.emplace(size).bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mImage->getName(), 0);
}

Rectangle Layer::getArea() const {
    const auto [width, height] = mImage.value().getSize();
    return {0, 0, static_cast<double>(width), static_cast<double>(height)};
}

}  // namespace brackmoor
