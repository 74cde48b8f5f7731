/*
 * Shows its items through a clipped view that touches, the wheel and code can scroll. Two
 * ScrollAxis objects hold the motion: the input handlers steer them, onEnterFrame() advances them,
 * and showScrollPosition() carries the result over to the content and the bars. Layout is put off:
 * setters only mark it stale, and layOutIfNeeded() catches up before painting, hit tests, frames
 * and scrolling by code. mScrolling turns true with a drag or a glide, and false in the first
 * frame that finds neither a gesture nor a glide.
 */
#include "platform/controls/ScrollContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/controls/Theme.h"
#include "platform/display/InputEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

// Infinity is also what ItemLayout::arrange() takes for a side that follows the content, so the
// requested size can be passed on as it is.
constexpr double UNSET = std::numeric_limits<double>::infinity();

// How far a finger must go, in stage units, before it drags the list rather than taps an item.
constexpr double DRAG_THRESHOLD = 10;

constexpr double WHEEL_STEP = 80;
constexpr double WHEEL_SECONDS = 0.25;

constexpr double BAR_THICKNESS = 5;
constexpr double BAR_SHORTEST = 24;
constexpr double BAR_ALPHA = 0.8;
constexpr double BAR_FADE_SECONDS = 0.4;

Ref<Quad> makeBar() {
    auto bar = make<Quad>(BAR_THICKNESS, BAR_THICKNESS, Theme::current().accent);
    bar->setAlpha(0);
    // A bar lies over the items and must not catch the touches meant for them.
    bar->setTouchable(false);
    return bar;
}

struct BarSpan {
    double start = 0;
    double length = 0;
};

BarSpan getBarSpan(const ScrollAxis& axis) {
    const double view = axis.getView();
    const double range = axis.getMaximum();
    // Nothing to scroll means no bar, and no division by zero below.
    if (range == 0) return {};
    // The bar is to the view as the view is to the content: a view of 200 over content of 400
    // gives 100. Scrolled halfway, at 100 of 200, it starts at 50.
    const double length = std::max(BAR_SHORTEST, view * view / (view + range));
    // The position runs past either end while a finger pulls there. The clamp keeps the bar inside
    // the view.
    return {(view - length) * std::clamp(axis.getPosition() / range, 0.0, 1.0), length};
}

}  // namespace

ScrollContainer::ScrollContainer()
    : mContent(make<Sprite>()), mHorizontalBar(makeBar()), mVerticalBar(makeBar()), mRequestedSize{UNSET, UNSET} {
    // The bars come after the content so that they are drawn over it, and beside it rather than in
    // it so that they do not scroll along.
    addChild(mContent);
    addChild(mHorizontalBar);
    addChild(mVerticalBar);
    addEventListener(TouchEvent::TOUCH, this, &ScrollContainer::onTouch);
    addEventListener(InputEvent::WHEEL, this, &ScrollContainer::onWheel);
    addEventListener(Event::ENTER_FRAME, this, &ScrollContainer::onEnterFrame);
}

void ScrollContainer::dispose() {
    // The flag is cleared directly, as setScrolling() would dispatch SCROLL_COMPLETE in the middle
    // of disposal.
    mScrolling = false;
    Sprite::dispose();
}

void ScrollContainer::setLayout(const ItemLayout& layout) {
    mLayout = layout;
    mLayoutStale = true;
}

void ScrollContainer::setWidth(double width) {
    mRequestedSize.x = width;
    mLayoutStale = true;
}

void ScrollContainer::setHeight(double height) {
    mRequestedSize.y = height;
    mLayoutStale = true;
}

std::vector<Rectangle> ScrollContainer::getItemBounds() const {
    std::vector<Rectangle> bounds;
    for (const auto& item : getItems()) bounds.push_back(item->getBounds());
    return bounds;
}

Point ScrollContainer::getViewSize(Point contentSize) const {
    return {mRequestedSize.x == UNSET ? contentSize.x : mRequestedSize.x,
            mRequestedSize.y == UNSET ? contentSize.y : mRequestedSize.y};
}

void ScrollContainer::layOutIfNeeded() {
    const auto& items = getItems();
    // The comparison notices items that were added, removed or reordered. An item that only
    // changed its size is not noticed here and waits for the next validate().
    if (mLayoutStale || !std::equal(items.begin(), items.end(), mPlacedItems.begin(), mPlacedItems.end())) validate();
}

void ScrollContainer::validate() {
    const auto bounds = getItemBounds();
    const auto [corners, contentSize] = mLayout.arrange(bounds, mRequestedSize);
    mPlacedItems.assign(getItems().begin(), getItems().end());
    mLayoutStale = false;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        DisplayObject& item = *mPlacedItems[index];
        // An item's position need not be the corner of its bounds. The offset between them is
        // kept: an item at 50 whose bounds begin at 30 goes to 120 for a corner at 100.
        const Point position = corners[index] + (item.getPosition() - Point{bounds[index].x, bounds[index].y});
        item.setPosition(position.x, position.y);
    }

    const Point view = getViewSize(contentSize);
    // The new extents can pull the scroll position back into range, so they are set before it is
    // shown.
    mHorizontal.setExtent(view.x, contentSize.x);
    mVertical.setExtent(view.y, contentSize.y);
    setClipRect(Rectangle{0, 0, view.x, view.y});
    showScrollPosition();
}

std::optional<Rectangle> ScrollContainer::measure(const Matrix& toSpace) const {
    const bool followsContent = mRequestedSize.x == UNSET || mRequestedSize.y == UNSET;
    // Being const, this arranges the items anew without placing them, and only when a side follows
    // the content.
    const Point view =
        followsContent ? getViewSize(mLayout.arrange(getItemBounds(), mRequestedSize).contentSize) : mRequestedSize;
    return toSpace.apply(Rectangle{0, 0, view.x, view.y});
}

// The gaps between the items take touches too, so that the list can be dragged anywhere.
Ref<DisplayObject> ScrollContainer::hitTest(Point local) {
    layOutIfNeeded();
    const auto item = Sprite::hitTest(local);
    return item ? item : DisplayObject::hitTest(local);
}

void ScrollContainer::paintContent(Painter& painter, const PaintState& state) {
    layOutIfNeeded();
    Sprite::paintContent(painter, state);
}

void ScrollContainer::scrollToPosition(Point position, double seconds) {
    layOutIfNeeded();
    mGesture.reset();
    // With the gesture dropped, endGesture() will no longer release the axes, so settle() lets go
    // of them here. The glides below replace any that it starts.
    mHorizontal.settle(false);
    mVertical.settle(false);
    mHorizontal.glideTo(position.x, seconds);
    mVertical.glideTo(position.y, seconds);
    showScrollPosition();
    // With 0 seconds the axes jump and do not glide, so no SCROLL_START is sent.
    if (mHorizontal.isGliding() || mVertical.isGliding()) setScrolling(true);
}

void ScrollContainer::scrollToPage(int horizontalPage, int verticalPage, double seconds) {
    // The page size is read before scrollToPosition() gets to lay out, so it must be up to date by
    // now. Pages past the last one end up at the end of the range.
    layOutIfNeeded();
    scrollToPosition({horizontalPage * mHorizontal.getView(), verticalPage * mVertical.getView()}, seconds);
}

int ScrollContainer::getHorizontalPageCount() {
    layOutIfNeeded();
    return mHorizontal.getPageCount();
}

int ScrollContainer::getVerticalPageCount() {
    layOutIfNeeded();
    return mVertical.getPageCount();
}

void ScrollContainer::stopScrolling() {
    mGesture.reset();
    // Content pulled past an end glides back from here, so SCROLL_COMPLETE may come some frames
    // later.
    mHorizontal.settle(mSnapToPages);
    mVertical.settle(mSnapToPages);
}

void ScrollContainer::onTouch(TouchEvent& event) {
    const auto touch = event.getTouch(this);
    if (!touch) return;
    if (touch->phase == TouchPhase::Began) beginGesture(touch->getLocation(*this));
    // Moves and lifts can arrive without a gesture: nothing could scroll when the finger came
    // down, or code has ended the gesture since.
    if (touch->phase == TouchPhase::Moved && mGesture) continueGesture(touch->getLocation(*this));
    if (touch->phase == TouchPhase::Ended && mGesture) endGesture();
}

// A finger on a gliding list stops it, and the list counts as scrolling until the finger lifts: no item is tapped.
void ScrollContainer::beginGesture(Point location) {
    if (!mHorizontal.canScroll() && !mVertical.canScroll()) return;
    mGesture = Gesture{location};
    mHorizontal.grab();
    mVertical.grab();
}

void ScrollContainer::continueGesture(Point location) {
    const auto follow = [](ScrollAxis& axis, bool& drags, double distance) {
        // Each axis passes the threshold for itself and then keeps following, even if the finger
        // comes back. The distance counts from where the finger came down: at 9 units nothing
        // moves, at 12 the content moves by all 12.
        drags = drags || (axis.canScroll() && std::abs(distance) >= DRAG_THRESHOLD);
        if (drags) axis.drag(distance);
    };
    const Point distance = location - mGesture->origin;
    follow(mHorizontal, mGesture->dragsHorizontally, distance.x);
    follow(mVertical, mGesture->dragsVertically, distance.y);
    showScrollPosition();
    if (mGesture->dragsHorizontally || mGesture->dragsVertically) setScrolling(true);
}

void ScrollContainer::endGesture() {
    mGesture.reset();
    mHorizontal.release(mSnapToPages);
    mVertical.release(mSnapToPages);
}

void ScrollContainer::onWheel(Event& event) {
    // The wheel moves the horizontal axis only when the vertical one cannot scroll.
    ScrollAxis& axis = mVertical.canScroll() ? mVertical : mHorizontal;
    // The event is not stopped here, so a container further out can still use it.
    if (!axis.canScroll() || mGesture) return;

    const double notches = event.getData<double>();
    // Steps count from where the glide will end, so quick notches add up: during a glide to 180,
    // another notch of -1 leads to 260.
    const double destination = axis.getDestination();
    if (mSnapToPages) {
        const double page = destination / axis.getView();
        // One page for each event, whatever the number of notches. From page 1.5, the end of a
        // short last page, going back leads to ceil(0.5) = 1.
        axis.glideTo((notches > 0 ? std::ceil(page - 1) : std::floor(page + 1)) * axis.getView(), WHEEL_SECONDS);
    } else {
        axis.glideTo(destination - notches * WHEEL_STEP, WHEEL_SECONDS);
    }
    event.stopPropagation();
    if (axis.isGliding()) setScrolling(true);
}

void ScrollContainer::onEnterFrame(Event& event) {
    const double seconds = event.getData<double>();
    // New extents must be known before the axes advance, so that a glide ends within the current
    // range.
    layOutIfNeeded();
    mHorizontal.advance(seconds);
    mVertical.advance(seconds);
    showScrollPosition();
    fadeScrollBar(*mHorizontalBar, mHorizontal, seconds);
    fadeScrollBar(*mVerticalBar, mVertical, seconds);
    // Comes last, so that listeners to SCROLL_COMPLETE find the content at its final place. A
    // resting finger still counts as scrolling once it has dragged.
    if (!mGesture && !mHorizontal.isGliding() && !mVertical.isGliding()) setScrolling(false);
}

void ScrollContainer::setScrolling(bool scrolling) {
    // The flag changes before the event goes out, and repeated calls with the same value send
    // nothing.
    if (std::exchange(mScrolling, scrolling) != scrolling)
        dispatchEventWith(scrolling ? SCROLL_START : SCROLL_COMPLETE);
}

void ScrollContainer::showScrollPosition() {
    // The content moves against the scroll position: scrolled to 80, it lies at -80.
    mContent->setPosition(-mHorizontal.getPosition(), -mVertical.getPosition());

    const BarSpan across = getBarSpan(mHorizontal);
    mHorizontalBar->setPosition(across.start, mVertical.getView() - BAR_THICKNESS);
    mHorizontalBar->setWidth(across.length);

    const BarSpan down = getBarSpan(mVertical);
    mVerticalBar->setPosition(mHorizontal.getView() - BAR_THICKNESS, down.start);
    mVerticalBar->setHeight(down.length);
}

void ScrollContainer::fadeScrollBar(Quad& bar, const ScrollAxis& axis, double seconds) const {
    const bool shown = mScrollBar == ScrollBar::Fixed || (mScrollBar == ScrollBar::Floating && mScrolling);
    // A bar appears at once but fades evenly: from 0.8, a frame of 0.1 seconds takes off 0.2.
    bar.setAlpha(shown && axis.canScroll() ? BAR_ALPHA : bar.getAlpha() - BAR_ALPHA * seconds / BAR_FADE_SECONDS);
}

}  // namespace brackmoor
