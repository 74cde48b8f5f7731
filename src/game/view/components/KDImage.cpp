/*
 * Creates an image from a named texture of the shared asset manager, and detaches it from its
 * parent before the base class disposes it.
 */
#include "game/view/components/KDImage.h"

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"

namespace brackmoor {

KDImage::KDImage(std::string_view textureName) : Image(Root::assets()->getTexture(textureName)) {}

void KDImage::dispose() {
    removeFromParent();
    Image::dispose();
}

}  // namespace brackmoor
