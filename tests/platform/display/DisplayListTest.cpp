/*
 * Checks the display tree: bounds and transforms, moving children between containers, stage and
 * frame events, and disposal. It also covers the frame scheduler, which advances clips and its own
 * tweens as wait() passes simulated time. Objects have to be on the stage to hear frame events,
 * while clips have to be on the scheduler to play.
 */
#include <numbers>

#include "platform/display/Clip.h"
#include "platform/display/FrameScheduler.h"
#include "platform/tween/Tweens.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

using DisplayList = StageTest;

// Joins the names from back to front, the order in which children are drawn.
std::string orderOf(const Ref<Sprite>& container) {
    std::string names;
    for (const auto& child : container->getChildren()) names += child->getName();
    return names;
}

TEST_F(DisplayList, AContainerIsAsLargeAsItsChildrenAreNow) {
    const auto container = add<Sprite>();
    // With no children there is no width to scale, so the scale stays at 1 instead of becoming a
    // division by zero.
    container->setWidth(50);
    EXPECT_EQ(container->getWidth(), 0);
    EXPECT_EQ(container->getScaleX(), 1);

    const auto hidden = makeQuad({-10, 0, 10, 40});
    hidden->setVisible(false);
    container->addChild(hidden);
    container->addChild(makeQuad({20, 10, 10, 10}));
    // Hidden children count too: the two span -10 to 30 across and 0 to 40 down.
    EXPECT_EQ(container->getBounds(), (Rectangle{-10, 0, 40, 40}));

    container->setWidth(0);
    // The scale comes from the unscaled width, 80 / 40, so a width of 0 can be undone. Moving the
    // hidden child makes that width 50, and 50 * 2 = 100.
    container->setWidth(80);
    EXPECT_EQ(container->getScaleX(), 2);
    hidden->setX(-20);
    EXPECT_EQ(container->getWidth(), 100);
}

TEST_F(DisplayList, TurnsScalesAndSkewsAboutThePivot) {
    const auto quad = add<Quad>(20, 10);
    quad->alignPivot();
    quad->setPosition(100, 50);
    // The pivot (10, 5) stays at (100, 50). The left edge lies 10 before it, and -10 * -2 puts it
    // 20 to the right, at 120.
    quad->setScaleX(-2);
    EXPECT_EQ(quad->getBounds(), (Rectangle{80, 45, 40, 10}));
    EXPECT_EQ(quad->localToGlobal({0, 0}), (Point{120, 45}));

    quad->setScaleX(1);
    // Angles are brought back into one turn, so this reads as a quarter turn, which carries the
    // right edge's middle from 10 beside the pivot to 10 below it.
    quad->setRotation(2.5 * std::numbers::pi);
    EXPECT_NEAR(quad->getRotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR((quad->localToGlobal({20, 5}) - Point{100, 60}).length(), 0, 1e-9);
    EXPECT_NEAR((quad->globalToLocal({100, 60}) - Point{20, 5}).length(), 0, 1e-9);

    quad->setRotation(0);
    quad->setSkewX(std::numbers::pi / 6);
    // The sides of length 10 lean by 10 * sin(30°) = 5, added to the width of 20.
    EXPECT_NEAR(quad->getWidth(), 25, 1e-9);
}

TEST_F(DisplayList, AddingRaisesOrReparentsAndRemovingDoesNotDispose) {
    const auto first = add<Sprite>();
    const auto second = add<Sprite>();
    for (const char* name : {"a", "b", "c"}) {
        const auto child = make<Image>(makeTexture(1, 1));
        child->setName(name);
        // An index of -1 appends.
        first->addChildAt(child, -1);
    }
    first->addChild(first->getChildren().front());
    EXPECT_EQ(orderOf(first), "bca");
    // The index counts without the child being moved: taking a out of bca leaves bc, and place 1
    // gives bac.
    first->addChildAt(first->getChildByName("a"), 1);
    EXPECT_EQ(orderOf(first), "bac");

    second->addChild(first->getChildren().front());
    // The child now belongs to the other container, so this call neither removes nor disposes it.
    first->removeChild(second->getChildAt(0), true);
    EXPECT_EQ(orderOf(first) + "|" + orderOf(second), "ac|b");

    const auto removed = as<Image>(second->getChildAt(0));
    removed->removeFromParent();
    EXPECT_TRUE(removed->getTexture());
    // The stage is an ancestor of this container, so adding it would close a circle.
    EXPECT_THROW(first->addChild(mStage), Error);
}

TEST_F(DisplayList, StageAndFrameEventsReachOnlyWhatIsOnTheStage) {
    const auto container = make<Sprite>();
    const auto leaf = makeQuad({0, 0, 1, 1});
    container->addChild(leaf);
    std::string heard;
    leaf->addEventListener(Event::ADDED_TO_STAGE, [&] { heard += leaf->getStage() == mStage ? "+" : "?"; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&] { heard += "-"; });
    leaf->addEventListener(Event::ENTER_FRAME, [&] { heard += "f"; });

    wait(FRAME);
    mStage->addChild(container);
    // Adding a child again to the parent it already has only reorders it, and no second stage
    // event follows.
    mStage->addChild(container);
    wait(2 * FRAME);
    container->removeFromParent();
    wait(FRAME);
    mStage->addChild(container);
    wait(FRAME);
    container->removeFromParent();
    EXPECT_EQ(heard, "+ff-+f-");
}

TEST_F(DisplayList, AViewMayDisposeItselfInAHandlerAndLeavesNothingBehind) {
    // Clears what was dropped but not yet destroyed, which would otherwise make the starting count
    // too high.
    releaseUnreferencedObjects();
    const auto objectsBefore = Object::getLiveCount();
    {
        const Weak<Sprite> view = add<Sprite>();
        const auto clip = make<Clip>(std::vector{makeTexture(50, 50)});
        view->addChild(clip);
        view->setFilter(Filter::glow());
        FrameScheduler::add(clip);
        // Has nearly a minute left when the view is disposed, so the count at the end holds only
        // if the scheduler lets go of the tween and the clip.
        FrameScheduler::tweenX(clip, 10, 60);
        // Captured weakly, as a Ref held by the view's own listener would keep the view alive for
        // good.
        view->addEventListener(TouchEvent::TOUCH, [view] {
            view->removeFromParent(true);
            // The view has to stay usable until its handler returns, even though it was just
            // disposed.
            view->setX(view->getWidth());
        });
        tap({10, 10});
        EXPECT_FALSE(view->isOnStage());
    }
    wait(FRAME);
    releaseUnreferencedObjects();
    EXPECT_EQ(Object::getLiveCount(), objectsBefore);
    EXPECT_EQ(Texture::getLiveCount(), 0);
}

TEST_F(DisplayList, AClipRunsOnlyOnTheSchedulerAndCompletesOncePerRun) {
    const auto clip = add<Clip>(std::vector{makeTexture(4, 4), makeTexture(8, 8), makeTexture(8, 8)}, 10);
    int completions = 0;
    clip->addEventListener(Event::COMPLETE, [&] { ++completions; });
    wait(1);
    EXPECT_EQ(clip->getCurrentFrame(), 0);

    FrameScheduler::add(clip);
    // Adding twice must not double the speed: four steps at 10 a second go 1, 2, 0, 1, where eight
    // would end on 2.
    FrameScheduler::add(clip);
    wait(0.4);
    EXPECT_EQ(clip->getCurrentFrame(), 1);
    // The size stays that of the first texture, although the current one is 8 wide.
    EXPECT_EQ(clip->getWidth(), 4);
    EXPECT_EQ(completions, 1);

    clip->setLoop(false);
    // Without looping the clip stops on its last frame and reports completion once more, not on
    // each further step.
    wait(2);
    EXPECT_EQ(clip->getCurrentFrame(), 2);
    EXPECT_EQ(completions, 2);

    // Nothing is compared here; a clip without frames just has to get through being set and
    // played.
    const auto empty = add<Clip>(std::vector<Ref<Texture>>{});
    FrameScheduler::add(empty);
    empty->setCurrentFrame(3);
    wait(1);
}

TEST_F(DisplayList, ASchedulerTweenIsLinearAndMayStartAnotherWhenItCompletes) {
    const auto quad = add<Quad>(1, 1);
    bool returned = false;
    // The second tween starts from inside the first one's completion, while the scheduler is still
    // advancing.
    FrameScheduler::tweenX(quad, 60, 1, [&] { FrameScheduler::tweenX(quad, 0, 1, [&] { returned = true; }); });
    Tweens::killAll();  // which is only for the tween library's own timeline
    wait(0.5);
    EXPECT_NEAR(quad->getX(), 30, 1e-9);
    wait(0.5);
    EXPECT_EQ(quad->getX(), 60);

    wait(0.25);
    FrameScheduler::removeTweens(quad);
    wait(2);
    // A quarter of the way back from 60 to 0. Removing the tween leaves the value where it is and
    // drops its completion call.
    EXPECT_NEAR(quad->getX(), 45, 1e-9);
    EXPECT_FALSE(returned);
}

}  // namespace
}  // namespace brackmoor
