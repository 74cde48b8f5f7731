#pragma once

#include <memory>
#include <optional>

#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/display/render/GlFence.h"
#include "platform/runtime/Device.h"

struct SDL_Window;
struct SDL_Cursor;

namespace brackmoor {

class Runtime;

/// The device's screen on the desktop, with its GL context. At any other size or shape the picture is letterboxed.
class Window {
public:
    enum class Mode {
        Windowed,
        Fullscreen,
        Headless,  ///< needs no display
    };

    /// Throws when there is no display or no OpenGL ES 2.
    Window(const Device& device, Mode mode);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// The largest scale at which the device's screen fits the display; 1 when none does, or there is no display.
    static double findLargestScale(DeviceClass deviceClass, bool fullscreen);

    /// The largest centred area of the screen's shape within `window`.
    static PixelArea letterbox(PixelSize screen, PixelSize window);

    /// Clears the window and has the game draw in it, once GL has drawn the frame presented last. Where the swap does
    /// not wait for the display, frames would otherwise be asked for faster than they are drawn, and pile up in GL
    /// with their memory; so at most one frame waits in GL, whatever the driver.
    void draw(Runtime& runtime);
    void present();

    /// What was drawn and not yet presented.
    Bitmap capture() const;

    /// From the coordinates of the window's mouse events to the device's pixels.
    Point toDevicePixels(int x, int y) const;

    void showHandCursor(bool hand);

private:
    /// Keeps the system's video side open. A headless one picks the driver, and gives the choice back when it closes.
    struct Video {
        explicit Video(bool headless);
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;

        bool headless;
    };

    PixelSize getDrawableSize() const;

    Video mVideo;
    PixelSize mScreen;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> mWindow;
    std::unique_ptr<void, void (*)(void*)> mContext;
    std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> mHandCursor;
    bool mHandShown = false;
    std::optional<GlFence> mPresented;  // after the context, so that it goes first
};

}  // namespace brackmoor
