#pragma once

#include <memory>
#include <string>

#include "platform/display/InputEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

/// The root of the display list. The runtime feeds it input, advances it every frame and draws it when a picture is
/// wanted; only `draw` needs a GL context. A touch that hits nothing else lands on the stage itself.
class Stage : public Sprite {
public:
    Stage(double width, double height);
    ~Stage() override;

    /// Also drops a touch in progress, whose path holds the stage itself.
    void dispose() override;

    /// The stage made last, or none.
    static Ref<Stage> current();

    double getStageWidth() const { return mStageSize.x; }
    double getStageHeight() const { return mStageSize.y; }
    void setStageSize(double width, double height) { mStageSize = {width, height}; }

    /// What the runtime clears the window to.
    Rgb getColor() const { return mColor; }
    void setColor(Rgb color) { mColor = color; }

    /// One frame of logic: `Event::ENTER_FRAME` (data: the seconds, a double), then the frame scheduler.
    void advance(double seconds);

    /// Draws over what is there, stretched to `viewport`. It neither clears nor presents. It sets all the GL state
    /// that it needs, and leaves blending on and the depth, cull and scissor tests off.
    void draw(const PixelArea& viewport);

    /// How many batches the last `draw` sent to the GPU.
    int getDrawCallCount() const;

    /// Of the screen that the last `draw` filled, or none before the first.
    double getPixelsPerUnit() const { return mPixelsPerUnit; }

    // Input, in stage units. Events are dispatched before the call returns.

    void movePointer(Point position);
    void pressPointer(Point position);
    void releasePointer(Point position);

    /// The pointer has left the window: hovering ends, a touch goes on.
    void removePointer();

    void turnWheel(double notches);
    void typeText(const std::string& text);
    void pressKey(EditKey key);

    /// Whether the pointer is over an object that asks for the hand cursor.
    bool wantsHandCursor() const;

    /// The object that gets typed text, or none. A press outside it takes the focus away before anything else happens.
    Ref<DisplayObject> getFocus() const { return mFocus; }
    void setFocus(const Ref<DisplayObject>& object);

    Ref<DisplayObject> hitTest(Point local) override;

private:
    friend class DisplayObject;

    static void enrolForFrames(DisplayObject& listener);

    static void dispatchFrameEvents(double seconds);

    void hover(const Ref<DisplayObject>& target, Point position);
    void leaveHovered(const Ref<DisplayObject>& next, Point position);
    void sendTouch(TouchPhase phase, Point position);
    int countTap(Point position);

    Point mStageSize;
    Rgb mColor = 0x000000;
    double mTime = 0;
    std::unique_ptr<Painter> mPainter;
    double mPixelsPerUnit = 0;
    Weak<DisplayObject> mFocus;

    Point mPointer;
    Weak<DisplayObject> mHovered;
    Ref<DisplayObject> mTouched;
    TouchEvent::Path mTouchPath;
    bool mDragging = false;

    Point mTapPosition;
    double mTapTime = 0;
    int mTapCount = 0;
};

}  // namespace brackmoor
