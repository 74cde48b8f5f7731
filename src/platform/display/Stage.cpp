/*
 * Turns pointer, keyboard and clock input into events on the display tree, and draws that tree. A
 * press fixes the touched object and its path of ancestors, and touch events go along that path
 * until the release; without a touch the pointer hovers over whatever `hitTest` finds. `mPointer`
 * is the position last sent in an event, not the last one passed in, and drags are measured from
 * it. Time moves only through `advance`, and tap counting relies on that clock.
 */
#include "platform/display/Stage.h"

#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

// A press that strays no further than this, in stage units, is a click and sends no moves.
constexpr double JITTER_DISTANCE = 5;

constexpr double REPEAT_TAP_SECONDS = 0.3;
constexpr double REPEAT_TAP_DISTANCE = 25;

Immortal<Weak<Stage>> currentStage;

// The few objects that listen for frames, so that a frame need not walk the whole tree.
Immortal<std::vector<Weak<DisplayObject>>> frameListeners;

// No object is inside nothing, so a press that hits nothing takes the focus away as well.
bool isInside(const Ref<DisplayObject>& object, const Ref<DisplayObject>& outer) {
    return object && (object == outer || isInside(object->getParent(), outer));
}

}  // namespace

Stage::Stage(double width, double height) : mStageSize{width, height} {
    // The root has no parent to put it on the stage, so it marks itself.
    mOnStage = true;
    *currentStage = this;
}

Stage::~Stage() = default;

void Stage::dispose() {
    mTouched = nullptr;
    mTouchPath.clear();
    Sprite::dispose();
}

Ref<Stage> Stage::current() {
    return *currentStage;
}

void Stage::advance(double seconds) {
    mTime += seconds;
    if (mFocus && !mFocus->isOnStage()) setFocus(nullptr);
    dispatchFrameEvents(seconds);
    FrameScheduler::advance(seconds);
}

void Stage::enrolForFrames(DisplayObject& listener) {
    listener.mEnrolledForFrames = true;
    frameListeners->emplace_back(listener);
}

void Stage::dispatchFrameEvents(double seconds) {
    // An entry goes when its object is gone or has stopped listening. The flag is cleared along
    // with it, so that it keeps telling whether the object is in the list.
    std::erase_if(*frameListeners, [](const Weak<DisplayObject>& listener) {
        if (listener) listener->mEnrolledForFrames = listener->hasEventListener(Event::ENTER_FRAME);
        return !listener || !listener->mEnrolledForFrames;
    });

    // Objects that enrol during the dispatch lie beyond `count`, and wait for the next frame.
    Event event(Event::ENTER_FRAME, false, seconds);
    // Goes by index because a handler may enrol another object, and the growing vector would
    // invalidate iterators. The `Ref` keeps the listener alive while its own handlers run.
    for (std::size_t index = 0, count = frameListeners->size(); index < count; ++index) {
        const Ref<DisplayObject> listener = (*frameListeners)[index];
        if (listener && listener->isOnStage()) listener->dispatchEvent(event);
    }
}

void Stage::draw(const PixelArea& viewport) {
    if (viewport.width <= 0 || viewport.height <= 0) return;
    if (!mPainter) mPainter = std::make_unique<Painter>();

    // Each axis is scaled by itself: a viewport 1600 pixels wide over a stage of 800 units gives 2
    // pixels to a unit across, whatever the height gives.
    const PaintState screen = {Matrix{.a = viewport.width / mStageSize.x, .d = viewport.height / mStageSize.y}};
    mPixelsPerUnit = screen.getPixelsPerUnit();
    mPainter->begin(viewport);
    guarded([&] { paint(*mPainter, screen); });
    mPainter->end();
}

int Stage::getDrawCallCount() const {
    return mPainter ? mPainter->getDrawCallCount() : 0;
}

Ref<DisplayObject> Stage::hitTest(Point local) {
    if (!isVisible() || !isTouchable() || !Rectangle{0, 0, mStageSize.x, mStageSize.y}.contains(local)) return nullptr;
    const auto hit = Sprite::hitTest(local);
    return hit ? hit : this;
}

void Stage::movePointer(Point position) {
    if (position == mPointer && (mTouched || mHovered)) return;
    if (!mTouched) return hover(hitTest(position), position);

    // Until the touch becomes a drag nothing is sent, so `mPointer` is still where the press was.
    // After a press at (10, 10), a move to (13, 14) is exactly 5 away and is swallowed; (14, 14)
    // is beyond, and its event reports the whole way from (10, 10). From then on even the smallest
    // change is sent.
    mDragging = mDragging || (position - mPointer).length() > JITTER_DISTANCE;
    if (mDragging) sendTouch(TouchPhase::Moved, position);
}

void Stage::pressPointer(Point position) {
    // A touch still in progress is ended first, so that its target gets an `Ended` before another
    // object gets a `Began`.
    if (mTouched) releasePointer(mPointer);

    const auto target = hitTest(position);
    mTouchPath = TouchEvent::getPathOf(target);
    if (!isInside(target, mFocus)) setFocus(nullptr);
    leaveHovered(target, position);
    if (!target) return;

    mTouched = target;
    // Set before sending, so that `Began` reports no movement.
    mPointer = position;
    mDragging = false;
    mTapCount = countTap(position);
    sendTouch(TouchPhase::Began, position);
}

void Stage::releasePointer(Point position) {
    if (!mTouched) return;
    // Sends a last `Moved` if the touch is a drag or becomes one here. Otherwise `Ended` itself
    // carries the small shift from the press.
    movePointer(position);
    sendTouch(TouchPhase::Ended, position);
    mTouched = nullptr;
    mTouchPath.clear();
    // The target kept the touch wherever it went, so what lies under the pointer now may be
    // another object.
    hover(hitTest(position), position);
}

void Stage::removePointer() {
    if (!mTouched) leaveHovered(nullptr, mPointer);
}

// Presses at 1.0, 1.2 and 1.4 seconds in one place count 1, 2, 3; one at 2.0 starts again at 1.
// Both exchanges stand outside the `&&`, so that time and place are stored even when the first
// test fails.
int Stage::countTap(Point position) {
    const bool quick = mTime - std::exchange(mTapTime, mTime) <= REPEAT_TAP_SECONDS;
    const bool near = (position - std::exchange(mTapPosition, position)).length() <= REPEAT_TAP_DISTANCE;
    return quick && near ? mTapCount + 1 : 1;
}

void Stage::sendTouch(TouchPhase phase, Point position) {
    // The path is copied for the walk, because a handler may dispose the stage or start another
    // touch, which changes `mTouchPath`.
    TouchEvent event({phase, position, std::exchange(mPointer, position), mTapCount, mTouched}, mTouchPath);
    dispatchAlong(TouchEvent::Path(mTouchPath), event);
}

void Stage::hover(const Ref<DisplayObject>& target, Point position) {
    leaveHovered(target, position);
    TouchEvent event({TouchPhase::Hover, position, std::exchange(mPointer, position), 0, target});
    if (target) target->dispatchEvent(event);
}

void Stage::leaveHovered(const Ref<DisplayObject>& next, Point position) {
    // `mHovered` changes before the event goes out, so a handler already sees the new state. The
    // event is about `next`, so `getTouch` finds it for the object left only if `next` lies inside
    // that object.
    const Ref<DisplayObject> left = std::exchange(mHovered, next);
    if (!left || left == next) return;
    TouchEvent event({TouchPhase::Hover, position, mPointer, 0, next});
    left->dispatchEvent(event);
}

bool Stage::wantsHandCursor() const {
    for (Ref<DisplayObject> object = mHovered; object && object->isOnStage(); object = object->getParent()) {
        if (object->usesHandCursor()) return true;
    }
    return false;
}

void Stage::turnWheel(double notches) {
    if (const auto target = hitTest(mPointer)) target->dispatchEventWith(InputEvent::WHEEL, true, notches);
}

void Stage::setFocus(const Ref<DisplayObject>& object) {
    if (mFocus == object) return;
    // The `FOCUS_OUT` handler may itself move the focus. `FOCUS_IN` is therefore sent only if
    // `object` still has it.
    if (const Ref<DisplayObject> former = std::exchange(mFocus, object))
        former->dispatchEventWith(InputEvent::FOCUS_OUT);
    if (object && mFocus == object) object->dispatchEventWith(InputEvent::FOCUS_IN);
}

void Stage::typeText(const std::string& text) {
    if (const auto focus = getFocus()) focus->dispatchEventWith(InputEvent::TEXT_TYPED, false, text);
}

void Stage::pressKey(EditKey key) {
    if (const auto focus = getFocus()) focus->dispatchEventWith(InputEvent::KEY_PRESSED, false, key);
}

}  // namespace brackmoor
