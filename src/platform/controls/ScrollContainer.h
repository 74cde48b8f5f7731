#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/controls/ItemLayout.h"
#include "platform/controls/ScrollAxis.h"
#include "platform/display/Sprite.h"

namespace brackmoor {

class Quad;
class TouchEvent;

/// A window onto a list of items that the player drags or wheels. It clips drawing and touches. Items go in through
/// `addItem` (not `addChild`) and are laid out again whenever one comes or goes; invisible ones keep
/// their place. Width and height resize the window; a side that was never set is as large as the content.
class ScrollContainer : public Sprite {
public:
    static constexpr std::string_view SCROLL_START = "scrollStart";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";

    enum class ScrollBar {
        Floating,  ///< shows while scrolling
        Fixed,     ///< shows whenever there is something to scroll
        None,
    };

    ScrollContainer();

    void dispose() override;

    void addItem(const Ref<DisplayObject>& item) { mContent->addChild(item); }
    void addItemAt(const Ref<DisplayObject>& item, int index) { mContent->addChildAt(item, index); }
    void removeItem(const Ref<DisplayObject>& item, bool dispose = false) { mContent->removeChild(item, dispose); }
    void removeItems(bool dispose = false) { mContent->removeChildren(dispose); }
    const std::vector<Ref<DisplayObject>>& getItems() const { return mContent->getChildren(); }
    int getNumItems() const { return mContent->getNumChildren(); }

    /// The parent of the items.
    const Ref<Sprite>& getContent() const { return mContent; }

    void setLayout(const ItemLayout& layout);

    /// Lays the items out now. Needed after an item has changed size, or to read positions before the next frame.
    void validate();

    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Whether the player may scroll (both ways at first, as far as the content is larger than the window).
    void setHorizontalScrollEnabled(bool enabled) { mHorizontal.setEnabled(enabled); }
    void setVerticalScrollEnabled(bool enabled) { mVertical.setEnabled(enabled); }
    void setSnapToPages(bool snap) { mSnapToPages = snap; }
    void setScrollBar(ScrollBar mode) { mScrollBar = mode; }

    /// True from the start of a drag or a timed scroll until the content is at rest; so also while the touch that
    /// ends a drag reaches the items.
    bool isScrolling() const { return mScrolling; }

    /// Stops the motion, and ignores the rest of the present touch.
    void stopScrolling();

    Point getScrollPosition() const { return {mHorizontal.getPosition(), mVertical.getPosition()}; }
    void scrollToPosition(Point position, double seconds = 0);

    /// A page is as large as the window. Scrolling by code works also when the player cannot scroll.
    void scrollToPage(int horizontalPage, int verticalPage, double seconds = 0);
    int getHorizontalPageCount();
    int getVerticalPageCount();
    int getHorizontalPage() const { return mHorizontal.getPage(); }
    int getVerticalPage() const { return mVertical.getPage(); }

    Ref<DisplayObject> hitTest(Point local) override;
    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

private:
    struct Gesture {
        Point origin;
        bool dragsHorizontally = false;
        bool dragsVertically = false;
    };

    std::vector<Rectangle> getItemBounds() const;
    Point getViewSize(Point contentSize) const;
    void layOutIfNeeded();

    void onTouch(TouchEvent& event);
    void beginGesture(Point location);
    void continueGesture(Point location);
    void endGesture();
    void onWheel(Event& event);
    void onEnterFrame(Event& event);

    void setScrolling(bool scrolling);
    void showScrollPosition();
    void fadeScrollBar(Quad& bar, const ScrollAxis& axis, double seconds) const;

    Ref<Sprite> mContent;
    Ref<Quad> mHorizontalBar;
    Ref<Quad> mVerticalBar;
    ItemLayout mLayout;
    Point mRequestedSize;  // infinite on a side that follows the content
    std::vector<Weak<DisplayObject>> mPlacedItems;
    bool mLayoutStale = true;

    ScrollAxis mHorizontal;
    ScrollAxis mVertical;
    std::optional<Gesture> mGesture;
    ScrollBar mScrollBar = ScrollBar::Floating;
    bool mSnapToPages = false;
    bool mScrolling = false;
};

}  // namespace brackmoor
