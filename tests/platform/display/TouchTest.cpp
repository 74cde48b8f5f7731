/*
 * Drives touch handling through a simulated pointer on a stage, from hit testing up to buttons. A
 * test puts objects on the stage, presses, moves and releases the pointer, and compares what
 * happened with a short transcript. The fixture builds that transcript from the touch events one
 * object hears, and reading it also empties it, so a second check in the same test sees only what
 * came after the first.
 */
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "support/StageTest.h"

namespace brackmoor {
namespace {

class Touches : public StageTest {
protected:
    /// Notes what the object hears: a letter for the phase, with the tap count at the end, or "-" for a touch
    /// elsewhere.
    void watch(const Ref<DisplayObject>& object) {
        // The listener belongs to the object it watches, so it keeps only a weak reference to it;
        // a strong one would form a cycle and keep the object alive.
        object->addEventListener(TouchEvent::TOUCH, [this, watched = Weak<DisplayObject>(object)](Event& event) {
            const auto touch = dynamic_cast<TouchEvent&>(event).getTouch(watched);
            // The phase is used as an index into the four letters, so their order must follow the
            // enum's. A press and release in place reads "be1".
            mHeard += touch ? "hbme"[static_cast<int>(touch->phase)] : '-';
            if (touch && touch->phase == TouchPhase::Ended) mHeard += std::to_string(touch->tapCount);
        });
    }

    std::string takeHeard() { return std::exchange(mHeard, ""); }

private:
    std::string mHeard;
};

TEST_F(Touches, LandOnTheTopmostVisibleTouchableObjectWhateverItsAlpha) {
    const auto below = add<Quad>(100, 100);
    const auto layer = add<Sprite>();
    const auto cover = makeQuad({0, 0, 50, 50});
    // Nearly transparent, yet still a target: alpha plays no part in the choice.
    cover->setAlpha(0.0001);
    layer->addChild(cover);
    EXPECT_EQ(mStage->hitTest({10, 10}), cover);
    EXPECT_EQ(mStage->hitTest({60, 10}), below);
    EXPECT_EQ(mStage->hitTest({160, 10}), mStage);

    // Switching off the parent takes its child out of the search too, although the child itself
    // stays touchable.
    layer->setTouchable(false);
    EXPECT_EQ(mStage->hitTest({10, 10}), below);
    layer->setTouchable(true);
    // A layer scaled to nothing covers no point, so the touch falls through to the quad beneath.
    layer->setScale(0);
    EXPECT_EQ(mStage->hitTest({10, 10}), below);
    below->setVisible(false);
    EXPECT_EQ(mStage->hitTest({10, 10}), mStage);
}

TEST_F(Touches, StayWithTheViewTheyBeganOnAndSwallowJitter) {
    const auto view = add<Sprite>();
    view->addChild(makeQuad({0, 0, 50, 50}));
    watch(view);

    mStage->pressPointer({10, 10});
    // Two points across and one down is still jitter, so the view hears the press alone.
    mStage->movePointer({12, 11});
    EXPECT_EQ(takeHeard(), "b");

    // The view can no longer be hit and has no content left, yet the touch that began on it still
    // reports there. Of the three moves, the repeated position is silent; the last step, though
    // tiny, is heard because the touch has already left its starting place.
    view->setTouchable(false);
    view->removeChildren(true);
    mStage->movePointer({150, 150});
    mStage->movePointer({150, 150});
    mStage->movePointer({151, 150});
    mStage->releasePointer({151, 150});
    EXPECT_EQ(takeHeard(), "mme1");
}

TEST_F(Touches, LetGoOfTheStageWhenItIsDisposedMidTouch) {
    const Weak<Stage> stage = mStage;
    const Weak<Quad> touched = add<Quad>(50, 50);
    // Leaves a touch in progress that is tied to the quad. If it held the stage or the quad
    // strongly in a cycle, one of the weak references below would still be set.
    mStage->pressPointer({10, 10});
    disposeAll(mStage);
    releaseUnreferencedObjects();
    EXPECT_FALSE(stage);
    EXPECT_FALSE(touched);
}

TEST_F(Touches, CountQuickTapsInOnePlace) {
    watch(add<Quad>(200, 200));
    tap({10, 10});
    wait(0.2);
    tap({12, 10});
    wait(0.5);
    tap({12, 10});
    tap({100, 10});
    // The second tap comes 0.2 s after the first and two points away, so it counts as 2. The third
    // comes too late and the fourth lands too far off, so both start again at 1. Each "h" is the
    // pointer hovering after a release.
    EXPECT_EQ(takeHeard(), "be1hbe2hbe1hbe1h");
}

TEST_F(Touches, TellAnObjectThatTheHoveringPointerHasLeftIt) {
    const auto quad = add<Quad>(50, 50);
    quad->setUseHandCursor(true);
    watch(quad);

    mStage->movePointer({10, 10});
    EXPECT_TRUE(mStage->wantsHandCursor());
    mStage->movePointer({100, 10});
    // Still outside, so no second "-" follows: leaving is told once. Removing the pointer further
    // down counts as leaving as well.
    mStage->movePointer({110, 10});
    EXPECT_FALSE(mStage->wantsHandCursor());
    mStage->movePointer({10, 10});
    mStage->removePointer();
    EXPECT_EQ(takeHeard(), "h-h-");
}

TEST_F(Touches, TriggerAButtonOnlyWhenReleasedNearItWhileItIsEnabled) {
    const auto up = makeTexture(40, 40);
    const auto down = makeTexture(40, 40);
    const auto button = add<Button>(up, "", down);
    int triggers = 0;
    // Listening on the stage also shows that the event bubbles up from the button.
    mStage->addEventListener(Event::TRIGGERED, [&] { ++triggers; });

    // Pressed close to the corner, because the contents shrink while the button is down. The
    // button's own width must stay at 40.
    mStage->pressPointer({1, 1});
    EXPECT_EQ(button->getBody()->getTexture(), down);
    EXPECT_LT(button->getContents()->getWidth(), 40);
    EXPECT_EQ(button->getWidth(), 40);
    mStage->releasePointer({1, 1});
    EXPECT_EQ(button->getBody()->getTexture(), up);
    EXPECT_EQ(triggers, 1);

    mStage->pressPointer({20, 20});
    // This is 110 points beyond the button's right edge, too far to trigger.
    mStage->releasePointer({150, 20});
    EXPECT_EQ(triggers, 1);

    button->setEnabled(false);
    watch(button);
    mStage->pressPointer({20, 20});
    // Enabling the button between press and release must not turn a touch that began while it was
    // disabled into a trigger. The "b" proves that the touch did reach the button.
    button->setEnabled(true);
    mStage->releasePointer({20, 20});
    EXPECT_EQ(takeHeard().front(), 'b');
    EXPECT_EQ(triggers, 1);
}

}  // namespace
}  // namespace brackmoor
