#pragma once

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"

namespace brackmoor {

/// A picture, at first of its texture's size. Without a texture it has no size and draws nothing.
class Image : public Quad {
public:
    explicit Image(const Ref<Texture>& texture);

    /// Lets go of the texture. The image keeps its size.
    void dispose() override;

    const Ref<Texture>& getTexture() const { return mTexture; }

    /// The image keeps its size and stretches the new texture over it, unless it never had one.
    void setTexture(const Ref<Texture>& texture);

    /// Takes the size of the present texture.
    void readjustSize();

protected:
    void paintContent(Painter& painter, const PaintState& state) override;
    const Texture* getPlainPicture() const override;

private:
    Ref<Texture> mTexture;
};

}  // namespace brackmoor
