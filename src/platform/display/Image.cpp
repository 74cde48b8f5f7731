/*
 * A quad that fills its area with a texture and takes its size from the first one it gets.
 */
#include "platform/display/Image.h"

namespace brackmoor {

Image::Image(const Ref<Texture>& texture) : Quad(0, 0), mTexture(texture) {
    readjustSize();
}

void Image::dispose() {
    setTexture(nullptr);
    Quad::dispose();
}

void Image::setTexture(const Ref<Texture>& texture) {
    if (mTexture == texture) return;
    mTexture = texture;
    markContentChanged();
    // An image of 100 by 50 stays so with a 20 by 20 texture; one with no width or no height takes
    // 20 by 20.
    if (getArea().isEmpty()) readjustSize();
}

void Image::readjustSize() {
    if (mTexture) setArea(mTexture->getWidth(), mTexture->getHeight());
}

void Image::paintContent(Painter& painter, const PaintState& state) {
    if (mTexture) paintQuad(painter, state, mTexture);
}

const Texture* Image::getPlainPicture() const {
    return isUntinted() ? mTexture.get() : nullptr;
}

}  // namespace brackmoor
