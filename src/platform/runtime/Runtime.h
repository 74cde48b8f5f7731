#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/Environment.h"

namespace brackmoor {

/// The phone's side of the game: its frames, its events and its folders. There is one at a time, made before the
/// application object. It needs no window: whoever made it, the window's loop or the driver, steps it and feeds it
/// input, and it passes touches on to the stage.
///
/// Besides those below it dispatches `Event::ENTER_FRAME`, in the background too.
class Runtime : public EventDispatcher {
public:
    static constexpr std::string_view APP_ID = "org.brackmoor.game";
    static constexpr std::string_view APP_VERSION = "1.0.0";

    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr double FRAME_SECONDS = 1.0 / FRAMES_PER_SECOND;

    /// The screen has been cleared and wants a picture. The data is the `PixelArea` to draw in. Frames and pictures are
    /// independent: a slow display skips some, and the driver hardly asks for any.
    static constexpr std::string_view DRAW = "draw";
    /// After the first `DRAW` of a step: the frame's picture is asked of GL, whose threads may draw it meanwhile, so
    /// work of the frame thread that the picture does not need may go here rather than before it.
    static constexpr std::string_view DRAWN = "drawn";
    /// The app is in front. May come with no earlier `DEACTIVATE`.
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    /// The last event of a run. Requests sent by then get two seconds to finish.
    static constexpr std::string_view EXITING = "exiting";
    static constexpr std::string_view BACK_KEY = "backKey";
    /// The data is the link, a `std::string`. It is held back until somebody listens.
    static constexpr std::string_view INVOKE = "invoke";
    /// These come besides the stage's touches, whatever is hit. See `getPointer`.
    static constexpr std::string_view POINTER_DOWN = "pointerDown";
    static constexpr std::string_view POINTER_UP = "pointerUp";
    static constexpr std::string_view POINTER_LEFT = "pointerLeft";

    explicit Runtime(Environment environment);

    /// Throws when there is none.
    static Runtime& get();
    static bool exists();

    /// The device, which is the default one while there is no runtime.
    static const Device& getDevice();

    const Environment& getEnvironment() const { return mEnvironment; }
    const Settings& getSettings() const { return mEnvironment.settings; }
    const std::filesystem::path& getApplicationFolder() const { return mEnvironment.applicationFolder; }
    const std::filesystem::path& getStorageFolder() const { return mEnvironment.storageFolder; }
    bool isStorageWritable() const { return mEnvironment.storageWritable; }

    /// Random, made on first use and kept in the storage folder, or for this run only when the folder cannot keep it.
    /// It is the player's password: never trace it.
    const std::string& getDeviceId();

    /// Calls back, on a later frame, when the GPU context can be used.
    void requestContext(const Callback<>& onCreated);

    /// Where the pointer last was, in the device's pixels from its top left corner.
    Point getPointer() const { return mPointer; }

    void keepAwake() { mKeptAwake = true; }
    bool isKeptAwake() const { return mKeptAwake; }

    /// Opens a web or store address outside the game.
    void openAddress(const std::string& address);

    /// Ends the program when this frame is over.
    void exit() { mExitRequested = true; }
    bool isExitRequested() const { return mExitRequested; }

    // For whoever runs the game

    /// One frame of 1/60 s: answers from outside, timers, tweens, then `Event::ENTER_FRAME`.
    void step();

    void draw(const PixelArea& viewport);
    /// How long the last `draw` took the frame thread: software GL then draws for a few times that on its own threads.
    std::chrono::steady_clock::duration getLastDrawTime() const { return mLastDrawTime; }
    /// Whether the frame before this step's was drawn, so that this one likely will be as well.
    bool wasLastFrameDrawn() const { return mLastFrameDrawn; }

    void setActive(bool active);
    bool isActive() const { return mActive; }

    /// Positions are the device's pixels.
    void movePointer(Point position);
    void pressPointer(Point position);
    void releasePointer(Point position);
    void leavePointer();

    void pressBackKey();
    void invoke(std::string link);

    /// Announces the end, lets pending writes reach the server, disposes the application so that it closes its files,
    /// and drops every timer, request and sound.
    void shutDown(const Ref<Object>& application = {});

protected:
    void init() override;

private:
    void deliverLink();
    void finishRequests();

    Environment mEnvironment;
    std::string mDeviceId;
    Point mPointer;
    bool mPressed = false;
    bool mActive = true;
    bool mKeptAwake = false;
    bool mExitRequested = false;
    std::chrono::steady_clock::duration mLastDrawTime{};
    bool mDrawnSinceStep = false;
    bool mLastFrameDrawn = false;
};

}  // namespace brackmoor
