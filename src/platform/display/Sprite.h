#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace brackmoor {

/// A container of display objects, drawn first to last. Its size is that of its children as they are now, invisible
/// ones included, and 0 when it has none.
class Sprite : public DisplayObject {
public:
    /// Removes and disposes every child.
    void dispose() override;

    /// Puts `child` on top: takes it from its former parent, or raises it if it is here already.
    void addChild(const Ref<DisplayObject>& child);

    /// An index outside the list, -1 included, means on top.
    void addChildAt(const Ref<DisplayObject>& child, int index);

    /// Does nothing when `child` is none or not a child.
    void removeChild(const Ref<DisplayObject>& child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);

    /// Does nothing when `child` is not a child. An index outside the list means on top.
    void setChildIndex(const Ref<DisplayObject>& child, int index);

    int getNumChildren() const { return static_cast<int>(mChildren.size()); }

    /// Copy the list before a loop that adds or removes children.
    const std::vector<Ref<DisplayObject>>& getChildren() const { return mChildren; }

    /// These answer none, or -1, when there is no such child.
    Ref<DisplayObject> getChildAt(int index) const;
    Ref<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(const Ref<DisplayObject>& child) const;

    /// True for this container itself and for anything inside it, however deep.
    bool contains(const Ref<DisplayObject>& object) const;

    /// Drawing is batched every frame anyway, so flattening is only a note that the view is fully built:
    /// a flattened container goes on showing every change.
    void flatten() { mFlattened = true; }
    void unflatten() { mFlattened = false; }
    bool isFlattened() const { return mFlattened; }

    /// Confines drawing, touches and bounds to a rectangle of the container's own space.
    void setClipRect(const std::optional<Rectangle>& clip);
    const std::optional<Rectangle>& getClipRect() const { return mClipRect; }

    Ref<DisplayObject> hitTest(Point local) override;
    std::optional<Rectangle> measure(const Matrix& toSpace) const override;

protected:
    void paintContent(Painter& painter, const PaintState& state) override;

private:
    static void setOnStage(DisplayObject& root, bool onStage);

    std::vector<Ref<DisplayObject>> mChildren;
    std::optional<Rectangle> mClipRect;
    bool mFlattened = false;
};

}  // namespace brackmoor
