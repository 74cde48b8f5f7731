#pragma once

#include <memory>
#include <optional>

#include "platform/display/Bitmap.h"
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
    /// What the mask's layer was drawn from: it is drawn again only when something in it differs.
    struct MaskDrawn {
        Matrix toLayer;
        Matrix maskTransform;
        double alpha = 0;
        bool visible = false;
        BlendMode blendMode = BlendMode::Normal;
        const Filter* filter = nullptr;
        PixelSize size;
        unsigned version = 0;

        bool operator==(const MaskDrawn&) const = default;
    };

    Ref<DisplayObject> mMask;
    std::optional<MaskDrawn> mMaskDrawn;
    std::unique_ptr<Layer> mContentLayer;
    std::unique_ptr<Layer> mMaskLayer;
};

}  // namespace brackmoor
