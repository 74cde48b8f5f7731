/*
 * Runs the game's frames and carries input, links and life-cycle events from whoever drives it to
 * the stage and to listeners. `init` registers the instance that `get` and the static queries look
 * up. After that `step` moves the clock and everything that depends on it in a fixed order, while
 * `draw` may come once, several times or not at all between two steps. `shutDown` ends the run and
 * leaves no timers or requests behind.
 */
#include "platform/runtime/Runtime.h"

#include <array>
#include <chrono>
#include <utility>

#include <sodium.h>

#include "platform/audio/SoundChannel.h"
#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/core/Strings.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/net/Http.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Memory.h"
#include "platform/runtime/SystemDialog.h"
#include "platform/runtime/Timers.h"
#include "platform/storage/Files.h"
#include "platform/text/VectorFont.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;

constexpr auto EXIT_GRACE = 2s;
constexpr auto LOCKSTEP_PATIENCE = 60s;  // requests time out by themselves long before

Weak<Runtime>& instance() {
    static Immortal<Weak<Runtime>> runtime;
    return *runtime;
}

// Makes 20 random bytes into 40 hex digits; the array's 41st character is the terminator that
// `sodium_bin2hex` writes. `sodium_init` has to come before other calls of the library, and
// answers 1 when that was done already, so only a negative result is a failure.
std::string makeDeviceId() {
    std::array<unsigned char, 20> bytes{};
    std::array<char, 2 * bytes.size() + 1> hex{};
    if (sodium_init() < 0) fail("The system has no source of random numbers");
    randombytes_buf(bytes.data(), bytes.size());
    return sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
}

void loadBuiltInFonts(const std::filesystem::path& applicationFolder) {
    for (const auto& file : listFolder(applicationFolder / "builtin"))
        if (file.extension() == ".ttf" || file.extension() == ".otf") guarded([&] { VectorFont::load(file); });
}

// Passes a touch to the stage in the stage's own units, or drops it when there is no stage. One
// factor, taken from the widths, serves both axes: with a stage 1024 units wide on a screen of
// 2048 pixels, pixel (500, 300) becomes (250, 150).
void touchStage(void (Stage::*input)(Point), Point pixel) {
    const auto stage = Stage::current();
    if (!stage) return;
    const double unitsPerPixel = stage->getStageWidth() / Runtime::getDevice().getFullScreenWidth();
    guarded([&] { ((*stage).*input)(pixel * unitsPerPixel); });
}

}  // namespace

Runtime::Runtime(Environment environment) : mEnvironment(std::move(environment)) {
    returnLargeBlocksAtOnce();
}

void Runtime::init() {
    instance() = this;
    Http::setOffline(mEnvironment.offline);
    // As each frame's first timer, so that neither a request made by a timer nor a timer set by an answer is served
    // in its own frame.
    Timers::setInterval(0, &Http::deliver);
    loadBuiltInFonts(getApplicationFolder());
}

Runtime& Runtime::get() {
    if (!exists()) fail("[Runtime::get] There is no runtime");
    return *instance();
}

bool Runtime::exists() {
    return static_cast<bool>(instance());
}

const Device& Runtime::getDevice() {
    static const Device DEFAULT_DEVICE;
    return exists() ? get().mEnvironment.device : DEFAULT_DEVICE;
}

const std::string& Runtime::getDeviceId() {
    if (!mDeviceId.empty()) return mDeviceId;

    const auto file = mEnvironment.storageFolder / "device-id";
    // A file that is blank counts as missing and gets a new id.
    if (std::filesystem::exists(file) && !trim(readFile(file)).empty()) return mDeviceId = trim(readFile(file));
    mDeviceId = makeDeviceId();
    try {
        writeFile(file, mDeviceId);
    } catch (const std::exception& error) {
        trace(std::string("The device id is kept for this run only: ") + error.what());
    }
    return mDeviceId;
}

void Runtime::requestContext(const Callback<>& onCreated) {
    Timers::nextFrame(onCreated);
}

void Runtime::openAddress(const std::string& address) {
    trace("Opening " + address);
    if (mEnvironment.openAddress) mEnvironment.openAddress(address);
}

void Runtime::step() {
    // `draw` sets the flag and each step takes it down again, so `mLastFrameDrawn` tells whether a
    // `draw` came between the previous step and this one.
    mLastFrameDrawn = std::exchange(mDrawnSinceStep, false);
    Clock::advance(FRAME_SECONDS);
    // Has to come before the timers: `Http::deliver` runs as one of them, so answers awaited here
    // are handed over within this same step.
    if (mEnvironment.lockstep) Http::awaitAnswers(LOCKSTEP_PATIENCE);

    // Timers come first, so that one set by anything else in this frame waits for the next.
    Timers::advance(FRAME_SECONDS);
    SoundChannel::advanceAll(FRAME_SECONDS);
    deliverLink();
    guarded([] { Tweens::advance(FRAME_SECONDS); });
    dispatchEventWith(Event::ENTER_FRAME, false, FRAME_SECONDS);
    releaseUnreferencedObjects();
}

void Runtime::draw(const PixelArea& viewport) {
    const auto start = std::chrono::steady_clock::now();
    dispatchEventWith(DRAW, false, viewport);
    // Taken before `DRAWN` is dispatched, so the work of its listeners is not counted as drawing.
    mLastDrawTime = std::chrono::steady_clock::now() - start;
    // A second `draw` before the next step finds the flag set and dispatches `DRAW` alone.
    if (!std::exchange(mDrawnSinceStep, true)) dispatchEventWith(DRAWN);
}

void Runtime::setActive(bool active) {
    // Set before the event, so that a listener asking `isActive` gets the new state. The event
    // goes out even when the state has not changed.
    mActive = active;
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

void Runtime::movePointer(Point position) {
    mPointer = position;
    touchStage(&Stage::movePointer, position);
}

void Runtime::pressPointer(Point position) {
    mPointer = position;
    // Asked before the stage gets the touch, since the touch may itself open or close a dialog. A
    // press that closes one is thus not reported to the game as `POINTER_DOWN`.
    mPressed = !SystemDialog::getShown();
    touchStage(&Stage::pressPointer, position);
    if (mPressed) dispatchEventWith(POINTER_DOWN);
}

void Runtime::releasePointer(Point position) {
    mPointer = position;
    touchStage(&Stage::releasePointer, position);
    // Only a press that was reported gets its `POINTER_UP`, even if a dialog has opened in
    // between.
    if (std::exchange(mPressed, false)) dispatchEventWith(POINTER_UP);
}

void Runtime::leavePointer() {
    if (const auto stage = Stage::current()) guarded([&] { stage->removePointer(); });
    dispatchEventWith(POINTER_LEFT);
}

// A shown dialog takes the key even if it does nothing with it, as the default `onBackKey` does.
void Runtime::pressBackKey() {
    if (const auto dialog = SystemDialog::getShown())
        guarded([&] { dialog->onBackKey(); });
    else
        dispatchEventWith(BACK_KEY);
}

// Only one link is held: a second one that comes before `deliverLink` has passed on the first
// replaces it.
void Runtime::invoke(std::string link) {
    mEnvironment.link = std::move(link);
}

void Runtime::deliverLink() {
    // The held link is emptied before the listeners run, so each is delivered once, and a listener
    // may call `invoke` to have another delivered in a later step.
    if (!mEnvironment.link.empty() && hasEventListener(INVOKE))
        dispatchEventWith(INVOKE, false, std::exchange(mEnvironment.link, {}));
}

void Runtime::shutDown(const Ref<Object>& application) {
    dispatchEventWith(EXITING);
    finishRequests();
    if (application) guarded([&] { application->dispose(); });

    // Comes after the application's disposal, so that requests and timers started by it or by
    // listeners of `EXITING` are dropped too.
    Http::cancelAll();
    Timers::clearAll();
    Tweens::killAll();
    SoundChannel::stopAll();
    dispose();
    releaseUnreferencedObjects();
}

// An answer may send the next write of a queue, so this goes on until none is left.
void Runtime::finishRequests() {
    using namespace std::chrono;
    // One deadline for all rounds together: if the first answer takes 1.5 s, the next wait gets at
    // most the remaining 0.5 s.
    const auto deadline = steady_clock::now() + EXIT_GRACE;
    const auto timeLeft = [&] { return duration_cast<milliseconds>(deadline - steady_clock::now()); };
    while (!mEnvironment.offline && timeLeft() > 0ms && Http::awaitAnswers(timeLeft())) Http::deliver();
}

}  // namespace brackmoor
