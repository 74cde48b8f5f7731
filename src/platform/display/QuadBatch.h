#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"

namespace brackmoor {

class Image;
class Texture;

/// Still copies of images, moved and drawn as one object.
class QuadBatch : public DisplayObject {
public:
    void dispose() override;

    /// Copies the image as it is now: texture, placement, tint and alpha. Later changes to it are not seen.
    void addImage(const Ref<Image>& image);

    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

private:
    struct Copy {
        Ref<Texture> texture;
        Rectangle area;
        Matrix transform;
        Rgb color;
        double alpha;
    };

    std::vector<Copy> mCopies;
};

}  // namespace brackmoor
