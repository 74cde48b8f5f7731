/*
 * Holds a device, a headless window and a painter, and blackens the full screen with one opaque
 * quad.
 */
#pragma once

#include "platform/display/render/Painter.h"
#include "platform/runtime/Window.h"

namespace brackmoor {

/// A real GL context that needs no display.
class TestScreen {
public:
    void clear() {
        mPainter.begin({0, 0, mDevice.getFullScreenWidth(), mDevice.getFullScreenHeight()});
        mPainter.drawQuad(mPainter.getBlankImage(), WHOLE_IMAGE, mPainter.getClip(), Pixel::of(0x000000, 1), {});
        mPainter.end();
    }

private:
    // Must stay declared before `mWindow`, which is built from it.
    Device mDevice;
    Window mWindow{mDevice, Window::Mode::Headless};
    Painter mPainter;
};

}  // namespace brackmoor
