#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/Journal.h"
#include "platform/core/Object.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Options.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {
class DisplayObject;
class Runtime;
class Window;
enum class EditKey;
}  // namespace brackmoor

namespace brackmoor::drive {

struct DriverOptions {
    /// Unless these say otherwise the game is offline, in English, at scale 1, with an empty storage folder.
    Options game;
    std::filesystem::path assets;  ///< in place of the baked tree
    std::uint64_t seed = 1;
    std::int64_t nowMs = Clock::VIRTUAL_START_MS;
    int zoneOffsetMinutes = 0;
    bool lockstep = true;  ///< when off, frames go on while files and answers are awaited, as they do in play
    bool verbose = false;  ///< the game's trace goes to standard error
};

/// Runs the real game without a display, on a virtual clock, as fast as the processor goes. The same options and the
/// same calls give the same game. The game keeps static state, so a process has one driver in its life.
///
/// Positions are stage units, and names are those of `findAll`. Whatever waits throws when its time is up.
class Driver {
public:
    static constexpr double TIMEOUT_SECONDS = 30;

    /// Starts the game, which has had no frame yet.
    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    // Time

    void step(int frames = 1);
    void wait(double seconds);

    /// Until that screen has loaded or an object of that name is visible; with a leading '!', until that is not so.
    void until(std::string_view name, double timeoutSeconds = TIMEOUT_SECONDS);

    /// `what` names the condition in the error.
    void until(const std::function<bool()>& condition, std::string_view what = "a condition",
               double timeoutSeconds = TIMEOUT_SECONDS);

    // Input, through the same hit tests as a player's

    /// Waits until an object of that name stands still where a touch reaches it, and answers that place.
    Point locate(std::string_view name);
    Point locate(const Ref<DisplayObject>& object);

    /// Always a single tap: it waits first if it would otherwise count as the second of two.
    void tap(Point position);
    void tap(std::string_view name) { tap(locate(name)); }
    void tap(const Ref<DisplayObject>& object) { tap(locate(object)); }
    void doubleTap(Point position);

    void drag(Point from, Point to, double seconds = DRAG_SECONDS);

    // The parts of a gesture. Each takes a frame.
    void move(Point position);
    void press(Point position);
    void release();

    void turnWheel(double notches);
    void type(const std::string& text);
    void pressKey(EditKey key);
    void pressBackKey();

    // Looking

    /// Draws the present frame, into a window that nobody sees.
    void draw();
    /// Shows what was drawn, as play does after each frame.
    void present();
    Bitmap capture();
    void shot(const std::filesystem::path& file);

    /// The uncaught errors and missing textures, sounds and texts since the last call.
    std::vector<std::string> takeProblems() { return mJournal.takeProblems(); }

    const Journal& getJournal() const { return mJournal; }
    Runtime& getRuntime() const { return *mRuntime; }
    std::int64_t getFrame() const { return mFrame; }
    std::uint64_t getSeed() const { return mSeed; }

private:
    static constexpr double DRAG_SECONDS = 0.3;

    struct Press {
        Point position;
        std::int64_t frame;
    };

    Point awaitStill(const std::function<std::optional<Point>()>& findPlace, std::string_view what);
    void avoidDoubleTap(Point position);
    void click(Point position);

    Journal mJournal;
    TemporaryFolder mScratchStorage;
    std::unique_ptr<Window> mWindow;  // opened for the first picture
    Ref<Runtime> mRuntime;
    Ref<Object> mGame;
    std::uint64_t mSeed;
    std::int64_t mFrame = 0;
    std::optional<Press> mLastPress;
};

}  // namespace brackmoor::drive
