#pragma once

#include <string_view>

#include "platform/display/Image.h"

namespace brackmoor {

/// The game's picture widget. Textures are counted, so it makes no difference who else shows the same one:
/// disposing the image only lets go of its own hold.
class KDImage : public Image {
public:
    explicit KDImage(const Ref<Texture>& texture) : Image(texture) {}

    /// Of a texture of the shared asset manager.
    explicit KDImage(std::string_view textureName);

    /// Also takes the image off its parent.
    void dispose() override;
};

}  // namespace brackmoor
