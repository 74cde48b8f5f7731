/*
 * Holds an object's placement, look and link to its parent, and draws it through them. Placement
 * setters only mark the matrix stale; `getTransform` rebuilds it when next asked, and bounds,
 * point conversion and drawing build on it. Changes climb the tree as marks through
 * `markContentChanged`, and `paint` clears them on its way down, telling a filter cache whether
 * its copy still holds. Placement, alpha and visibility mark the parent rather than the object,
 * because they do not alter its own content.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/display/FrameScheduler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/render/FilterCache.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

// Anything fainter rounds to nothing on the screen. Views that have "faded out" to 0.001 thus cost no drawing.
constexpr double FAINTEST_ALPHA = 0.5 / 255;

// An object that takes no room gets an empty rectangle where its origin lands in the target space,
// so it still has a position.
Rectangle boundsOrOrigin(const DisplayObject& object, const Matrix& toSpace) {
    return object.measure(toSpace).value_or(Rectangle{toSpace.tx, toSpace.ty, 0, 0});
}

}  // namespace

DisplayObject::DisplayObject() = default;
// Defined here because the header only declares `FilterCache`, and deleting one through
// `std::unique_ptr` needs the complete type.
DisplayObject::~DisplayObject() = default;

void DisplayObject::dispose() {
    FrameScheduler::remove(this);
    FrameScheduler::removeTweens(this);
    setFilter(nullptr);
    EventDispatcher::dispose();
}

void DisplayObject::place(double& property, double value) {
    if (std::exchange(property, value) == value) return;
    mTransformStale = true;
    markParentChanged();
}

void DisplayObject::setX(double x) {
    place(mX, x);
}

void DisplayObject::setY(double y) {
    place(mY, y);
}

void DisplayObject::setScaleX(double scale) {
    place(mScaleX, scale);
}

void DisplayObject::setScaleY(double scale) {
    place(mScaleY, scale);
}

void DisplayObject::setPivotX(double x) {
    place(mPivotX, x);
}

void DisplayObject::setPivotY(double y) {
    place(mPivotY, y);
}

void DisplayObject::setSkewX(double radians) {
    place(mSkewX, radians);
}

void DisplayObject::setSkewY(double radians) {
    place(mSkewY, radians);
}

void DisplayObject::setRotation(double radians) {
    // Angles already in range are kept exactly; others wrap to the nearest equivalent, so 1.5 pi
    // becomes -0.5 pi.
    place(mRotation, std::abs(radians) <= std::numbers::pi ? radians : std::remainder(radians, 2 * std::numbers::pi));
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void DisplayObject::setPivot(double x, double y) {
    setPivotX(x);
    setPivotY(y);
}

void DisplayObject::alignPivot(HAlign horizontal, VAlign vertical) {
    const Rectangle bounds = boundsOrOrigin(*this, {});
    setPivot(bounds.x + bounds.width * leadingShare(horizontal), bounds.y + bounds.height * leadingShare(vertical));
}

void DisplayObject::setWidth(double width) {
    // Measured in the object's own space, before its scale, so repeated calls do not compound: 100
    // on a natural 200 gives 0.5 each time. Rotation and skew are left out too, so `getWidth` may
    // read back differently on a turned object.
    const double natural = boundsOrOrigin(*this, {}).width;
    setScaleX(natural > 0 ? width / natural : 1);
}

void DisplayObject::setHeight(double height) {
    const double natural = boundsOrOrigin(*this, {}).height;
    setScaleY(natural > 0 ? height / natural : 1);
}

void DisplayObject::setSize(double width, double height) {
    setWidth(width);
    setHeight(height);
}

Rectangle DisplayObject::getBounds() const {
    return boundsOrOrigin(*this, getTransform());
}

Rectangle DisplayObject::getBounds(const DisplayObject& space) const {
    if (&space == this) return boundsOrOrigin(*this, {});
    if (mParent.get() == &space) return getBounds();
    // Goes up to the root and back down into `space`, so both objects must be in the same tree.
    return boundsOrOrigin(*this, getStageTransform().then(space.getStageTransform().inverted()));
}

Rectangle DisplayObject::getStageBounds() const {
    return boundsOrOrigin(*this, getStageTransform());
}

Point DisplayObject::localToGlobal(Point local) const {
    return getStageTransform().apply(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getStageTransform().inverted().apply(global);
}

const Matrix& DisplayObject::getTransform() const {
    if (!std::exchange(mTransformStale, false)) return mTransform;

    const auto direction = [](double angle) {
        return angle == 0 ? Point{1, 0} : Point{std::cos(angle), std::sin(angle)};
    };
    const Point across = direction(mRotation + mSkewY);
    // Without a difference in skew both axes share one direction, which saves a second sine and
    // cosine.
    const Point down = mSkewX == mSkewY ? across : direction(mRotation + mSkewX);
    mTransform = {mScaleX * across.x, mScaleX * across.y, -mScaleY * down.y, mScaleY * down.x, 0, 0};

    // The translation is still zero here, so this is where turning and scaling alone take the
    // pivot. With pivot (10, 0), a quarter turn and position (100, 100), it lands on (0, 10); the
    // translation (100, 90) then puts it on (100, 100).
    const Point pivot = mTransform.apply(Point{mPivotX, mPivotY});
    mTransform.tx = mX - pivot.x;
    mTransform.ty = mY - pivot.y;
    return mTransform;
}

Matrix DisplayObject::getStageTransform() const {
    return mParent ? getTransform().then(mParent->getStageTransform()) : getTransform();
}

void DisplayObject::setAlpha(double alpha) {
    // Written so that a NaN also ends up as 0.
    const double clamped = alpha > 0 ? std::min(alpha, 1.0) : 0;
    if (std::exchange(mAlpha, clamped) != clamped) markParentChanged();
}

void DisplayObject::setVisible(bool visible) {
    if (std::exchange(mVisible, visible) != visible) markParentChanged();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (std::exchange(mBlendMode, mode) != mode) markParentChanged();
}

void DisplayObject::setFilter(const Ref<Filter>& filter) {
    if (mFilter == filter) return;
    mFilter = filter;
    // A different filter starts with an empty cache, so output of the previous one is never shown
    // for it.
    mFilterCache = filter ? std::make_unique<FilterCache>() : nullptr;
    markParentChanged();
}

Ref<DisplayObject> DisplayObject::hitTest(Point local) {
    if (!mVisible || !mTouchable) return nullptr;
    const auto bounds = measure({});
    return bounds && bounds->contains(local) ? this : nullptr;
}

Ref<Sprite> DisplayObject::getParent() const {
    return mParent;
}

Ref<Stage> DisplayObject::getStage() const {
    if (!mOnStage) return nullptr;
    Ref<Sprite> root = mParent;
    while (root && root->mParent) root = root->mParent;
    return as<Stage>(root);
}

void DisplayObject::removeFromParent(bool dispose) {
    if (const Ref<Sprite> parent = mParent) parent->removeChild(this);
    if (dispose) this->dispose();
}

Ref<EventDispatcher> DisplayObject::getEventParent() const {
    return mParent;
}

void DisplayObject::onListenersChanged() {
    if (!mEnrolledForFrames && hasEventListener(Event::ENTER_FRAME)) Stage::enrolForFrames(*this);
}

// A changed object's ancestors are marked already, so the walk stops at the first one that it finds.
void DisplayObject::markContentChanged() {
    if (std::exchange(mContentChanged, true)) return;
    // Counts only the step from unmarked to marked: several changes between two paints raise it
    // once.
    ++mContentVersion;
    markParentChanged();
}

void DisplayObject::markParentChanged() {
    if (mParent) mParent->markContentChanged();
}

void DisplayObject::paint(Painter& painter, const PaintState& parent) {
    // Leaves the mark of a hidden object set, so its further changes do not climb. Nothing is
    // missed, since `setVisible` and `setAlpha` mark the parent when it reappears.
    if (!mVisible || mAlpha < FAINTEST_ALPHA) return;

    // `Normal` means no choice of its own: inside an `Add` container such an object is drawn with
    // `Add`.
    const PaintState state = {getTransform().then(parent.transform), parent.alpha * mAlpha,
                              mBlendMode == BlendMode::Normal ? parent.blendMode : mBlendMode};
    // Cleared before drawing, so that a change made while drawing counts for the next paint.
    const bool changed = std::exchange(mContentChanged, false);
    mFilterCache ? mFilterCache->paint(*this, changed, painter, state) : paintContent(painter, state);
}

}  // namespace brackmoor
