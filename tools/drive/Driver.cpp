/*
 * Starts the game on a virtual clock and turns calls into pointer, wheel and key input. Frames run
 * in step(), which also advances mFrame, so waits and gestures all go through it. until() tests a
 * condition between single frames, and locate() builds on it to find a place at rest. press()
 * notes its place and frame, which avoidDoubleTap() reads before the next tap or drag.
 */
#include "drive/Driver.h"

#include <cmath>

#include <fmt/format.h>

#include "drive/GameState.h"
#include "drive/SceneSearch.h"
#include "drive/StageSearch.h"
#include "game/MainGame.h"
#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"

namespace brackmoor::drive {
namespace {

constexpr int TAP_HOLD_FRAMES = 3;
constexpr double STILL_UNITS_PER_FRAME = 0.5;

// Safely beyond what the stage counts as a double tap.
constexpr int DOUBLE_TAP_FRAMES = 30;
constexpr double DOUBLE_TAP_DISTANCE = 50;

int toFrames(double seconds) {
    return static_cast<int>(std::lround(seconds * Runtime::FRAMES_PER_SECOND));
}

// The ratio of widths serves both axes.
Point toPixels(Point position) {
    return position * (Runtime::getDevice().getFullScreenWidth() / Stage::current()->getStageWidth());
}

Environment describeMachine(const DriverOptions& driver, const std::filesystem::path& scratchStorage) {
    Options options = driver.game;
    if (options.storage.empty()) options.storage = scratchStorage;
    if (options.language.empty()) options.language = "en";
    // Follows from the server alone, whatever the caller put in `offline`.
    options.offline = options.server.empty();

    auto environment = Environment::discover(options);
    if (!driver.assets.empty()) environment.applicationFolder = driver.assets;
    environment.lockstep = driver.lockstep;
    return environment;
}

}  // namespace

// Time and chance are set before the runtime and the game are made, so that their start already
// draws on them.
Driver::Driver(const DriverOptions& options) : mJournal(options.verbose), mSeed(options.seed) {
    Clock::useVirtualTime(options.nowMs, options.zoneOffsetMinutes);
    Random::seed(options.seed);
    mRuntime = make<Runtime>(describeMachine(options, mScratchStorage.getPath()));
    mGame = make<MainGame>();
    mRuntime->setActive(true);
}

// The members go after this, in reverse order, so the storage folder and the journal outlast the
// runtime.
Driver::~Driver() {
    mRuntime->shutDown(*mGame);
}

void Driver::step(int frames) {
    // Repeated at each call because a backend client may start in mid-run. One that starts during
    // these frames is heard from the next call on.
    keepNoticesHeard();
    for (; frames > 0; --frames, ++mFrame) mRuntime->step();
}

void Driver::wait(double seconds) {
    step(toFrames(seconds));
}

void Driver::until(std::string_view name, double timeoutSeconds) {
    // "!Popup" gives the subject "Popup" and wanted = false, so the wait ends once none of the
    // three lookups finds it.
    const bool wanted = !name.starts_with('!');
    const auto subject = name.substr(wanted ? 0 : 1);
    until(
        [&] { return (getLoadedScreenId() == subject || !findAll(subject).empty() || findInScene(subject)) == wanted; },
        name, timeoutSeconds);
}

void Driver::until(const std::function<bool()>& condition, std::string_view what, double timeoutSeconds) {
    // The condition comes before the time check: with 2 frames allowed it is tested 3 times, and
    // one that already holds costs no frame.
    for (int framesLeft = toFrames(timeoutSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) fail(fmt::format("Timed out after {} s waiting for {}", timeoutSeconds, what));
        step();
    }
}

Point Driver::locate(std::string_view name) {
    const auto findPlace = [name]() -> std::optional<Point> {
        // Objects on the stage go before the 3D scene, and one that no touch reaches gives way to
        // the next.
        for (const auto& object : findAll(name))
            if (const auto place = findTouchPoint(object)) return place;
        const auto node = findInScene(name);
        return node ? findTouchPoint(node) : std::nullopt;
    };
    return awaitStill(findPlace, name);
}

Point Driver::locate(const Ref<DisplayObject>& object) {
    return awaitStill([&] { return findTouchPoint(object); }, object->getClassName());
}

Point Driver::awaitStill(const std::function<std::optional<Point>()>& findPlace, std::string_view what) {
    std::optional<Point> place;
    const auto standsStill = [&] {
        // Needs two successful lookups in a row. Places at 100, 96 and 95.7 differ by 4 and then
        // 0.3, so the third is taken; a failed lookup starts the comparison afresh.
        const auto before = std::exchange(place, findPlace());
        return before && place && (*place - *before).length() < STILL_UNITS_PER_FRAME;
    };
    until(standsStill, fmt::format("{} to be within reach", what));
    return *place;
}

void Driver::tap(Point position) {
    avoidDoubleTap(position);
    move(position);
    click(position);
}

void Driver::doubleTap(Point position) {
    tap(position);
    // Skips avoidDoubleTap(), so this press comes 5 frames after the first.
    click(position);
}

void Driver::drag(Point from, Point to, double seconds) {
    avoidDoubleTap(from);
    move(from);
    press(from);
    // At least one move, or a drag of 0 seconds would let go where it began. The last move lands
    // on `to`.
    const int frames = std::max(1, toFrames(seconds));
    for (int frame = 1; frame <= frames; ++frame) move(from + (to - from) * (static_cast<double>(frame) / frames));
    release();
}

void Driver::avoidDoubleTap(Point position) {
    // After a press at frame 100, a tap close by at frame 105 first lets 25 frames pass.
    if (mLastPress && (position - mLastPress->position).length() < DOUBLE_TAP_DISTANCE)
        while (mFrame < mLastPress->frame + DOUBLE_TAP_FRAMES) step();
}

void Driver::click(Point position) {
    press(position);
    step(TAP_HOLD_FRAMES);
    release();
}

void Driver::move(Point position) {
    mRuntime->movePointer(toPixels(position));
    step();
}

void Driver::press(Point position) {
    mLastPress = Press{position, mFrame};
    mRuntime->pressPointer(toPixels(position));
    step();
}

void Driver::release() {
    mRuntime->releasePointer(mRuntime->getPointer());
    step();
}

void Driver::turnWheel(double notches) {
    Stage::current()->turnWheel(notches);
    step();
}

void Driver::type(const std::string& text) {
    Stage::current()->typeText(text);
    step();
}

void Driver::pressKey(EditKey key) {
    Stage::current()->pressKey(key);
    step();
}

void Driver::pressBackKey() {
    mRuntime->pressBackKey();
    step();
}

void Driver::draw() {
    if (!mWindow) mWindow = std::make_unique<Window>(Runtime::getDevice(), Window::Mode::Headless);
    mWindow->draw(*mRuntime);
}

void Driver::present() {
    if (mWindow) mWindow->present();
}

Bitmap Driver::capture() {
    draw();
    return mWindow->capture();
}

void Driver::shot(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    capture().savePng(file);
}

}  // namespace brackmoor::drive
