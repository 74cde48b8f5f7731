#include "game/view/map/PaintAhead.h"

#include <future>
#include <memory>

#include "game/Main.h"
#include "platform/display/Texture.h"
#include "platform/display/render/GpuImage.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/VectorFont.h"

namespace brackmoor {
namespace {

bool paintsAhead() {
    return Runtime::exists() && !Runtime::get().getEnvironment().lockstep && GpuImage::hasContext();
}

/// The picture under way, and the font that it is painted with. The font is counted on the frame thread only, and
/// goes after the picture, whose end waits for the painting.
struct Painting {
    Ref<VectorFont> font;
    std::future<Bitmap> picture;
};

}  // namespace

Ref<Texture> paintAhead(PixelSize size, FontPaint paint) {
    auto font = Main::getGameFont();
    // Without its font the picture fails when it is drawn, as any other that cannot be painted.
    if (!font || !paintsAhead())
        return Texture::deferred(size, 1, [font, paint = std::move(paint)] { return paint(*font); });

    auto painting = std::make_shared<Painting>();
    painting->picture =
        std::async(std::launch::async, [&font = *font, paint = std::move(paint)] { return paint(font); });
    painting->font = std::move(font);
    return Texture::deferred(size, 1, [painting] { return painting->picture.get(); });
}

}  // namespace brackmoor
