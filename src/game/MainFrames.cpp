// Main: the frame loop, the pointer, activation and the screen shake.

#include <cmath>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "platform/core/Error.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/View3D.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

/// The background stays within this many stage units of its place.
constexpr double SHAKE_AMPLITUDE = 1;

/// None until the start-up has ended.
Ref<Screen> getRunningScreen() {
    // Root registers its first screen before it sets mRootInitialized, so the flag, not the
    // screen's existence, keeps frame and pointer work away until finishStartup has got that far.
    return Root::mRootInitialized ? InstanceMng::getCurrentScreen() : nullptr;
}

// Takes a random step and drops it if it would reach the limit, so repeated steps cannot drift
// away. From 0.7, a step of 0.5 gives 1.2 and the position stays 0.7, while a step of -0.5 gives
// 0.2.
double jiggle(double position) {
    const double moved = position + Utils::randomNumber(-SHAKE_AMPLITUDE, SHAKE_AMPLITUDE);
    return std::abs(moved) < SHAKE_AMPLITUDE ? moved : position;
}

void shake(const Ref<Screen>& screen) {
    if (!screen || !screen->isBattleScreen() || !screen->getBG()) return;
    auto& background = *screen->getBG();
    background.setX(jiggle(background.getX()));
    background.setY(jiggle(background.getY()));
}

}  // namespace

void Main::initListeners() {
    auto& runtime = Runtime::get();
    runtime.addEventListener(Runtime::POINTER_DOWN, this, &Main::onPointerDown);
    runtime.addEventListener(Runtime::POINTER_UP, this, &Main::onPointerUp);
    runtime.addEventListener(Runtime::POINTER_LEFT, this, &Main::onPointerLeft);
    runtime.addEventListener(Runtime::DRAW, this, &Main::onDraw);
    // ENTER_FRAME is not registered above because it comes and goes with activation. This first
    // call starts the frame loop.
    onActivate();
}

// An error in one party's frame work must not freeze the others.
void Main::onEnterFrame() {
    if (Root::smRootDeactivated || !mStage) return;
    // A paused game skips only the screen's own frame work; the user data and the stage below
    // still get their turn.
    if (const auto screen = getRunningScreen(); screen && !smGamePaused) guarded([&] { screen->onEnterFrame(); });
    if (const auto userData = InstanceMng::getUserDataMng(); userData && Root::mRootInitialized) {
        guarded([&] { userData->onEnterFrame(); });
    }
    // The step is constant rather than measured, so the stage's time counts frames.
    mStage->advance(Runtime::FRAME_SECONDS);
    if (mShakeRequested) shake(getRunningScreen());
}

void Main::onDraw(Event& event) {
    if (!mStage) return;
    const auto& viewport = event.getData<PixelArea>();
    const auto screen = getRunningScreen();
    // The 3D scene is rendered first so that the stage's drawing lands on top of it.
    if (screen && screen->uses3DEngine() && mScene3DView) mScene3DView->render(viewport);
    mStage->draw(viewport);
}

void Main::pauseGame(bool paused) {
    paused ? Tweens::pauseAll() : Tweens::resumeAll();
    smGamePaused = paused;
}

// The pointer

void Main::onPointerDown() {
    const auto pointer = Runtime::get().getPointer();
    // The whole record is replaced, so members not named here fall back to their defaults. It is
    // filled before the screen's handler runs, which can then read the new position.
    smData = {.mouseX = pointer.x, .mouseY = pointer.y, .mouseUp = false, .move = true};
    if (const auto screen = getRunningScreen()) screen->onMouseDownHandler();
}

void Main::onPointerUp() {
    // The coordinates stay those of the press, as only onPointerDown writes them.
    smData.mouseUp = true;
    smData.move = false;
    if (const auto screen = getRunningScreen()) screen->onMouseUpHandler();
}

void Main::onPointerLeft() {
    // Ends the movement without counting as a release: mouseUp keeps its value and the screen is
    // not told.
    smData.move = false;
}

// Activation

void Main::onActivate() {
    // Reached from initListeners at the start and later through handleOnActivate and
    // Root::onActivate.
    Runtime::get().addEventListener(Event::ENTER_FRAME, this, &Main::onEnterFrame);
}

void Main::onDeactivate() {
    Runtime::get().removeEventListener(Event::ENTER_FRAME, this, &Main::onEnterFrame);
}

void Main::handleOnActivate() {
    if (mStage) Root::onActivate();
}

void Main::handleOnDeactivate() {
    if (mStage) Root::onDeactivate();
}

// Screen shake

void Main::requestScreenShake(double seconds) {
    mShakeRequested = true;
    // Dropping the pending stop lets a new request restart the time. With 0.5 s asked for at 0 and
    // again at 0.3, the shake ends at 0.8 instead of 0.5.
    killDelayedCallsTo(this, &Main::stopShake);
    delayedCall(seconds, this, &Main::stopShake);
}

void Main::stopShake() {
    mShakeRequested = false;
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->setPosition(0, 0);
}

}  // namespace brackmoor
