#pragma once

#include <array>

#include "platform/display/DisplayObject.h"

namespace brackmoor {

class Texture;

enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

/// A rectangle of one colour.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, Rgb color = 0xFFFFFF);

    /// On an image the colour is a tint; white leaves the picture as it is.
    Rgb getColor() const { return mColor; }
    void setColor(Rgb color);

    /// The opacity runs smoothly between the four corners, and is multiplied by the object's own.
    void setCornerAlpha(Corner corner, double alpha);

    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

    /// Draws the rectangle filled with `texture`, or plain when there is none.
    void paintQuad(Painter& painter, const PaintState& state, const Ref<Texture>& texture) const;

    /// The rectangle in the object's own space, before any scaling.
    const Rectangle& getArea() const { return mArea; }
    /// White, and as opaque in every corner as the object itself.
    bool isUntinted() const;
    void setArea(double width, double height);

private:
    Rectangle mArea;
    Rgb mColor;
    std::array<double, 4> mCornerAlphas = {1, 1, 1, 1};
};

}  // namespace brackmoor
