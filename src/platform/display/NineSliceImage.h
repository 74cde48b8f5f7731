#pragma once

#include "platform/display/Image.h"

namespace brackmoor {

/// A picture that can take any size without distorting its border: the corners stay as they are, the edges stretch
/// along their length and the centre both ways. Width and height resize it and leave the scale alone.
class NineSliceImage : public Image {
public:
    /// `center` is the stretching part of the texture, in stage units.
    NineSliceImage(const Ref<Texture>& texture, const Rectangle& center);

    void setWidth(double width) override;
    void setHeight(double height) override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;
    /// Its picture is cut and stretched.
    const Texture* getPlainPicture() const override { return nullptr; }

private:
    Rectangle mCenter;
};

}  // namespace brackmoor
