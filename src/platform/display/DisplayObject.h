#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Color.h"
#include "platform/display/Filter.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class FilterCache;
class Painter;
class Sprite;
class Stage;
class Texture;
struct PaintState;

/// Anything that can be put on the stage. Lengths are stage units and angles radians, clockwise.
///
/// Events: `Event::ADDED_TO_STAGE`, `Event::REMOVED_FROM_STAGE`, `Event::ENTER_FRAME` (while on the stage) and
/// `TouchEvent::TOUCH`. Bubbling events go on to the parent.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    /// Drops the filter and the listeners. The object stays in its parent: removal is a separate matter.
    void dispose() override;

    // Placement. The pivot is the point of the object that lies at (x, y), and about which it turns and scales.

    virtual double getX() const { return mX; }
    virtual double getY() const { return mY; }
    virtual double getScaleX() const { return mScaleX; }
    virtual double getScaleY() const { return mScaleY; }
    double getPivotX() const { return mPivotX; }
    double getPivotY() const { return mPivotY; }
    double getSkewX() const { return mSkewX; }
    double getSkewY() const { return mSkewY; }
    double getRotation() const { return mRotation; }
    Point getPosition() const { return {getX(), getY()}; }

    virtual void setX(double x);
    virtual void setY(double y);
    virtual void setScaleX(double scale);
    virtual void setScaleY(double scale);
    void setPivotX(double x);
    void setPivotY(double y);
    void setSkewX(double radians);
    void setSkewY(double radians);

    /// Reads back between -pi and pi.
    void setRotation(double radians);

    void setPosition(double x, double y);
    void setScale(double scale);
    void setPivot(double x, double y);

    /// Puts the pivot on the given point of the object's own bounds: by default, their centre.
    void alignPivot(HAlign horizontal = HAlign::Center, VAlign vertical = VAlign::Center);

    // Size, as the parent sees it. Setting it sets the scale; an object without extent keeps scale 1.

    virtual double getWidth() const { return getBounds().width; }
    virtual double getHeight() const { return getBounds().height; }
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height);

    /// The bounds in the parent's space.
    Rectangle getBounds() const;
    Rectangle getBounds(const DisplayObject& space) const;
    Rectangle getStageBounds() const;

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    /// From the object's own space to its parent's, and to the stage's.
    const Matrix& getTransform() const;
    Matrix getStageTransform() const;

    // Look

    double getAlpha() const { return mAlpha; }
    bool isVisible() const { return mVisible; }
    BlendMode getBlendMode() const { return mBlendMode; }
    const Ref<Filter>& getFilter() const { return mFilter; }

    /// Whether what the object draws, its children's drawing included, may differ from when it was last drawn, and
    /// how many times that has come about, so that a copy of its drawing can tell whether it still holds.
    bool hasContentChanged() const { return mContentChanged; }
    unsigned getContentVersion() const { return mContentVersion; }

    /// Kept between 0 and 1.
    void setAlpha(double alpha);
    void setVisible(bool visible);

    /// A container's mode holds for everything in it that has not chosen one itself.
    void setBlendMode(BlendMode mode);

    /// An empty reference removes the filter.
    void setFilter(const Ref<Filter>& filter);

    // Touch

    bool isTouchable() const { return mTouchable; }
    void setTouchable(bool touchable) { mTouchable = touchable; }
    bool usesHandCursor() const { return mUseHandCursor; }
    void setUseHandCursor(bool use) { mUseHandCursor = use; }

    /// The topmost object that a touch at `local` lands on. Alpha plays no part; invisible and untouchable objects,
    /// and all that they hold, are passed through.
    virtual Ref<DisplayObject> hitTest(Point local);

    // Place in the tree

    const std::string& getName() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    Ref<Sprite> getParent() const;

    /// None while the object is not on the stage.
    Ref<Stage> getStage() const;
    bool isOnStage() const { return mOnStage; }

    /// Disposes, when asked, even an object that has no parent.
    void removeFromParent(bool dispose = false);

    // For the display list itself and for new kinds of leaf

    /// Called every frame while the object is on the `FrameScheduler`.
    virtual void advanceTime(double /*seconds*/) {}

    /// The bounds of what the object shows, mapped by `toSpace`; none for an object that takes no room.
    virtual std::optional<Rectangle> measure(const Matrix& toSpace) const = 0;

    /// Draws the object, with its transform, alpha and filter, into the space that `parent` describes.
    void paint(Painter& painter, const PaintState& parent);

protected:
    /// Draws the object in its own space.
    virtual void paintContent(Painter& painter, const PaintState& state) = 0;

    /// To be called whenever `paintContent` would draw something else, so that cached filter output is made anew.
    void markContentChanged();

    /// The picture that `paintContent` draws untinted over the object's bounds, when that is all it draws: its filter
    /// output then depends on nothing else, and may be made ahead (`FilterStore`).
    virtual const Texture* getPlainPicture() const { return nullptr; }

    Ref<EventDispatcher> getEventParent() const override;
    void onListenersChanged() override;

private:
    friend class FilterCache;
    friend class Sprite;
    friend class Stage;

    void place(double& property, double value);
    void markParentChanged();

    double mX = 0;
    double mY = 0;
    double mScaleX = 1;
    double mScaleY = 1;
    double mPivotX = 0;
    double mPivotY = 0;
    double mSkewX = 0;
    double mSkewY = 0;
    double mRotation = 0;
    double mAlpha = 1;
    mutable Matrix mTransform;
    mutable bool mTransformStale = false;
    bool mContentChanged = true;
    unsigned mContentVersion = 0;
    bool mVisible = true;
    bool mTouchable = true;
    bool mUseHandCursor = false;
    bool mOnStage = false;
    bool mEnrolledForFrames = false;
    BlendMode mBlendMode = BlendMode::Normal;
    Weak<Sprite> mParent;
    Ref<Filter> mFilter;
    std::unique_ptr<FilterCache> mFilterCache;
    std::string mName;
};

}  // namespace brackmoor
