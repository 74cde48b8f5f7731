/*
 * Checks how scroll containers place their items and how they move under the pointer, the wheel
 * and direct calls. The layout cases call arrange() alone, without a stage. The other tests drive
 * a stage with simulated time: pointer calls feed the gesture and wait() lets glides and snaps
 * run. A drag therefore has a speed set by its distance and its number of frames, and start and
 * complete events gather in one string whose order can be compared.
 */
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/ScrollText.h"
#include "support/BlockFont.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

using Kind = ItemLayout::Kind;

// Each case gives equal items of 40 by 30. In the first, a gap of -5 makes a step of 25, so the
// fourth item stands at 75 and the content ends at 105.
TEST(ItemLayouts, PlaceItemsInAViewOf100By100) {
    struct Case {
        ItemLayout layout;
        std::size_t count;
        Point last;
        Point content;
    };
    // Padding runs top, right, bottom, left: three items and 4 + 2 make 126, and since that
    // exceeds the view, centring adds nothing to the left 4. A short last tiled row starts where
    // the full rows do, at (100 - 80) / 2 = 10. With vertical paging a page holds two columns of
    // three, so the eighth item is second on page two, at 100 + 30, and the content counts two
    // whole pages.
    const Case cases[] = {
        {{.kind = Kind::Vertical, .verticalGap = -5, .hAlign = HAlign::Center}, 4, {30, 75}, {40, 105}},
        {{.kind = Kind::Horizontal, .horizontalGap = 10, .hAlign = HAlign::Center, .vAlign = VAlign::Bottom},
         2,
         {55, 70},
         {90, 30}},
        {{.kind = Kind::Horizontal, .hAlign = HAlign::Center, .padding = {1, 2, 3, 4}}, 3, {84, 1}, {126, 34}},
        {{.kind = Kind::TiledRows, .verticalGap = 5, .hAlign = HAlign::Center}, 5, {10, 70}, {80, 100}},
        {{.kind = Kind::TiledColumns, .horizontalGap = -10, .verticalGap = -10}, 6, {30, 20}, {70, 90}},
        {{.kind = Kind::TiledColumns, .paging = ItemLayout::Paging::Vertical}, 8, {0, 130}, {80, 200}},
    };
    for (const auto& [layout, count, last, content] : cases) {
        const auto result = layout.arrange(std::vector<Rectangle>(count, {0, 0, 40, 30}), {100, 100});
        EXPECT_EQ(result.corners.back(), last);
        EXPECT_EQ(result.contentSize, content);
    }
}

/// A window 100 high onto a column of six items, each 50 high.
class Scrolling : public StageTest {
protected:
    Scrolling() {
        mList->setLayout({.kind = Kind::Vertical});
        mList->setHeight(100);
        for (const Rgb color : {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}) {
            mList->addItem(make<Quad>(80, 50, color));
        }
        mList->addEventListener(ScrollContainer::SCROLL_START, [this] { mEvents += "("; });
        mList->addEventListener(ScrollContainer::SCROLL_COMPLETE, [this] { mEvents += ")"; });
    }

    // Leaves the pointer pressed, so a test can wait, stop the scrolling or let go. The speed is
    // distance / frames for each frame.
    void dragUp(double distance, int frames) {
        mStage->pressPointer({40, 90});
        for (int frame = 1; frame <= frames; ++frame) {
            mStage->movePointer({40, 90 - distance * frame / frames});
            wait(FRAME);
        }
    }

    // Releases where the finger already is, so that the release adds no movement of its own. This
    // holds only for a drag that began at position 0.
    void letGo() { mStage->releasePointer({40, 90 - mList->getScrollPosition().y}); }
    double getPosition() const { return mList->getScrollPosition().y; }

    Ref<ScrollContainer> mList = add<ScrollContainer>();
    std::string mEvents;
};

// The hidden item still takes up 0 to 50, so green starts at 50 and is cut off at 100. A touch on
// the empty space falls to the list itself, one below the window to the stage.
TEST_F(Scrolling, ClipsDrawingAndTouchesAndLeavesRoomForInvisibleItems) {
    mList->getItems()[0]->setVisible(false);
    EXPECT_EQ(mList->getBounds(), (Rectangle{0, 0, 80, 100}));
    draw();
    EXPECT_TRUE(shows(10, 10, 0x000000));
    EXPECT_TRUE(shows(10, 99, 0x00FF00));
    EXPECT_TRUE(shows(10, 100, 0x000000));
    EXPECT_EQ(mStage->hitTest({10, 10}), mList);
    EXPECT_EQ(mStage->hitTest({10, 110}), mStage);

    // Once the item has really gone, the next one moves up, and the hit test sees this without a
    // frame in between.
    mList->getItems()[0]->removeFromParent();
    EXPECT_EQ(mStage->hitTest({10, 10}), mList->getItems()[0]);
}

TEST_F(Scrolling, StillCountsAsScrollingWhenTheEndOfADragReachesAnItem) {
    std::string ends;
    mList->getItems()[1]->addEventListener(TouchEvent::TOUCH, [&](Event& event) {
        if (dynamic_cast<TouchEvent&>(event).getTouch().phase != TouchPhase::Ended) return;
        ends += mList->isScrolling() ? "drag " : "tap ";
    });
    tap({40, 90});
    dragUp(30, 10);
    // Holding still lets the drag's speed die away, so the list stays at 30 after the release.
    wait(0.5);
    letGo();
    wait(2);
    EXPECT_EQ(ends, "tap drag ");
    EXPECT_EQ(getPosition(), 30);
    EXPECT_EQ(mEvents, "()");
}

TEST_F(Scrolling, AThrowGlidesOnAndComesToRestInRange) {
    // Twenty units a frame is fast enough to glide to the end, 300 - 100 = 200. Removing an item
    // then shortens the range to 250 - 100.
    dragUp(80, 4);
    letGo();
    wait(2);
    EXPECT_EQ(getPosition(), 200);

    mList->removeItem(mList->getItems().back());
    wait(FRAME);
    EXPECT_EQ(getPosition(), 150);
}

TEST_F(Scrolling, SnapsToTheNearestPageOrAfterAFlickToTheNext) {
    mList->setSnapToPages(true);
    // Half a unit a frame is no flick, and 30 is nearer to page 0 than to 100. The same distance
    // in three frames is a flick and goes on to page 1.
    dragUp(30, 60);
    letGo();
    wait(1);
    EXPECT_EQ(getPosition(), 0);

    dragUp(30, 3);
    letGo();
    wait(1);
    EXPECT_EQ(getPosition(), 100);
    EXPECT_EQ(mList->getVerticalPage(), 1);
    EXPECT_EQ(mList->getVerticalPageCount(), 3);
}

TEST_F(Scrolling, CanBeStoppedForOneGestureOrSwitchedOffForThePlayerOnly) {
    dragUp(20, 5);
    mList->stopScrolling();
    // The release lies 60 above the last pointer position, yet the list stays at 20, because the
    // stopped gesture no longer moves it.
    mStage->releasePointer({40, 10});
    wait(1);
    EXPECT_EQ(getPosition(), 20);
    mStage->turnWheel(-1);
    wait(1);
    EXPECT_EQ(getPosition(), 100);

    mList->setVerticalScrollEnabled(false);
    dragUp(50, 5);
    EXPECT_EQ(getPosition(), 100);

    mList->setTouchable(false);
    // Neither switch holds back a call from code: vertical page 2 is 2 * 100, reached after five
    // seconds. The refused drag adds no events, so the three pairs come from the first drag, the
    // wheel and this call.
    mList->scrollToPage(0, 2, 5);
    wait(4);
    EXPECT_TRUE(mList->isScrolling());
    wait(1.1);
    EXPECT_EQ(getPosition(), 200);
    EXPECT_EQ(mEvents, "()()()");
}

TEST_F(Scrolling, ALongTextScrollsToItsLastLine) {
    addBlockFont("blocks");
    const auto text = add<ScrollText>(50, 60);
    text->setTextFormat({.fontName = "blocks", .size = 10});
    text->setText(std::string(30, 'a'));
    // A target beyond the end is cut back to the furthest position, here 60.
    text->scrollToPosition({0, 1000});
    EXPECT_EQ(text->getScrollPosition(), (Point{0, 60}));
    Font::remove("blocks");
}

}  // namespace
}  // namespace brackmoor
