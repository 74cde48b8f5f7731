#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace brackmoor {

class Layer;

/// A container whose children show only where a mask has pixels. Its bounds are the mask's.
class MaskedSprite : public Sprite {
public:
    /// The mask may be any display object, and may be on show elsewhere. It is placed as if it were a child.
    explicit MaskedSprite(const Ref<DisplayObject>& mask);
    ~MaskedSprite() override;

    /// Lets go of the mask without disposing it.
    void dispose() override;

    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

private:
    Ref<DisplayObject> mMask;
    std::unique_ptr<Layer> mContentLayer;
    std::unique_ptr<Layer> mMaskLayer;
};

}  // namespace brackmoor
