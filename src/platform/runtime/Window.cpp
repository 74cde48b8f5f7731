/*
 * Opens an SDL window with an OpenGL ES 2 context, fits the device's screen into it and presents
 * its frames. A frame is a `draw`, a `capture` if wanted, and a `present`, whose fence the next
 * `draw` waits for. `letterbox` gives the area both for the picture and for mouse positions, so
 * the two agree at any window size.
 */
#include "platform/runtime/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

constexpr int TITLE_BAR_HEIGHT = 32;

/// The part of the display that a window may take; empty when there is no display.
SDL_Rect findRoom(bool fullscreen) {
    SDL_Rect room{};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return room;
    // The usable bounds leave out the desktop's panels but know nothing of the window's own title
    // bar, so its height is taken off. A fullscreen window has none.
    if (fullscreen)
        SDL_GetDisplayBounds(0, &room);
    else if (SDL_GetDisplayUsableBounds(0, &room) == 0)
        room.h -= TITLE_BAR_HEIGHT;
    // SDL counts the users of its video side, so this undoes only the call above and leaves an
    // open `Window` working.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return room;
}

/// The screen's own size, unless the display is too small for it.
PixelSize chooseWindowSize(PixelSize screen) {
    const SDL_Rect room = findRoom(false);
    // An empty room means no display was found, and the screen's own size is kept. Otherwise a
    // screen of 2048 by 1536 in a room of 1920 by 1048 gets a window of 1397 by 1048.
    if (SDL_RectEmpty(&room) || (screen.width <= room.w && screen.height <= room.h)) return screen;
    const auto fitted = Window::letterbox(screen, {room.w, room.h});
    return {fitted.width, fitted.height};
}

SDL_Window* openWindow(PixelSize screen, Window::Mode mode) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const bool headless = mode == Window::Mode::Headless;
    Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (mode == Window::Mode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    const auto size = headless ? screen : chooseWindowSize(screen);
    return SDL_CreateWindow("Brackmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                            flags);
}

}  // namespace

Window::Video::Video(bool headless) : headless(headless) {
    // The override priority makes this win over a driver named in the environment.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Headless, SIGINT and SIGTERM keep their usual effect on the process; otherwise SDL turns
    // them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, headless ? "1" : "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // until the game asks to stay awake
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail(fmt::format("Cannot use the display: {}", SDL_GetError()));

    // With no display SDL falls back on a driver that shows nothing, and the game would seem to hang.
    const bool unasked = !SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (unasked && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) fail("There is no display to play on");
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // After the video side is closed, so that the next one to open chooses its driver afresh.
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// The members are made in the order of their declaration and destroyed in reverse: the context
// goes before its window, and the video side last. If the window fails the context stays null, so
// the one check below covers both.
Window::Window(const Device& device, Mode mode)
    : mVideo(mode == Mode::Headless),
      mScreen{device.getFullScreenWidth(), device.getFullScreenHeight()},
      mWindow(openWindow(mScreen, mode), SDL_DestroyWindow),
      mContext(mWindow ? SDL_GL_CreateContext(mWindow.get()) : nullptr, SDL_GL_DeleteContext),
      mHandCursor(nullptr, SDL_FreeCursor) {
    if (!mContext) fail(fmt::format("Cannot open a window with OpenGL ES 2: {}", SDL_GetError()));
    mHandCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    SDL_GL_SetSwapInterval(1);
}

Window::~Window() = default;

double Window::findLargestScale(DeviceClass deviceClass, bool fullscreen) {
    const SDL_Rect room = findRoom(fullscreen);
    // Larger scales are tried first; 1 is the answer without being measured.
    for (const double scale : {2.0, 1.5}) {
        const Device device{deviceClass, scale};
        if (device.getFullScreenWidth() <= room.w && device.getFullScreenHeight() <= room.h) return scale;
    }
    return 1;
}

// The smaller of the two ratios is the one at which both sides fit. A screen of 1024 by 768 in a
// window of 1920 by 1080 has 1.875 and 1.40625, which gives 1440 by 1080 at x 240, y 0. Neither
// side goes below one pixel, so `toDevicePixels` can divide by the width.
PixelArea Window::letterbox(PixelSize screen, PixelSize window) {
    const double factor =
        std::min(static_cast<double>(window.width) / screen.width, static_cast<double>(window.height) / screen.height);
    const int width = std::max(1, static_cast<int>(std::lround(screen.width * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(screen.height * factor)));
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

void Window::draw(Runtime& runtime) {
    if (mPresented) mPresented->await();
    // `glClear` obeys the bound framebuffer, the scissor and the depth mask, so whatever the last
    // frame left of these is undone first. The clear covers the whole window, which also makes the
    // bars beside the picture black.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    runtime.draw(letterbox(mScreen, getDrawableSize()));
}

void Window::present() {
    SDL_GL_SwapWindow(mWindow.get());
    // Made after the swap, so that it stands behind all of the frame's commands; it replaces the
    // previous frame's fence.
    mPresented.emplace();
}

// Has to come before `present`, as a swap leaves the contents of the back buffer undefined.
Bitmap Window::capture() const {
    const auto size = getDrawableSize();
    return Bitmap::readFromScreen(size.width, size.height);
}

Point Window::toDevicePixels(int x, int y) const {
    PixelSize size;
    // Mouse events count in window units, which on a high-density display are fewer than the
    // drawable's pixels, so the window's size is used here. With the 1920 by 1080 window above,
    // (960, 540) becomes (512, 384). A point on the left bar gets a negative x.
    SDL_GetWindowSize(mWindow.get(), &size.width, &size.height);
    const auto area = letterbox(mScreen, size);
    return Point{static_cast<double>(x - area.x), static_cast<double>(y - area.y)} *
           (static_cast<double>(mScreen.width) / area.width);
}

void Window::showHandCursor(bool hand) {
    // The cursor is set only when the wish changes, so this may be called every frame.
    if (std::exchange(mHandShown, hand) != hand) SDL_SetCursor(hand ? mHandCursor.get() : SDL_GetDefaultCursor());
}

PixelSize Window::getDrawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(mWindow.get(), &size.width, &size.height);
    return size;
}

}  // namespace brackmoor
