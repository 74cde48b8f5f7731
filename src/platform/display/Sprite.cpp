/*
 * Keeps an ordered list of children, painted from first to last and hit-tested from last to first.
 * Adding and removing keep the list, each child's parent and the on-stage flags in step, and only
 * then send events. Listeners may therefore change the tree in the middle of an operation, which
 * is why the code here holds references and copies while it works.
 */
#include "platform/display/Sprite.h"

#include <algorithm>
#include <ranges>

#include "platform/core/Error.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

// Lists a parent before its children, so stage events reach the container first.
void collectSubtree(const Ref<DisplayObject>& root, std::vector<Ref<DisplayObject>>& objects) {
    objects.push_back(root);
    if (const auto container = as<Sprite>(root)) {
        for (const auto& child : container->getChildren()) collectSubtree(child, objects);
    }
}

}  // namespace

void Sprite::dispose() {
    removeChildren(true);
    DisplayObject::dispose();
}

void Sprite::addChild(const Ref<DisplayObject>& child) {
    addChildAt(child, -1);
}

void Sprite::addChildAt(const Ref<DisplayObject>& child, int index) {
    // A child already here is only reordered, without leaving the stage or sending events.
    if (child->mParent == this) return setChildIndex(child, index);

    // The caller's reference may be an entry of the former parent's list.
    const Ref<DisplayObject> added = child;  // NOLINT(performance-unnecessary-copy-initialization)
    // Covers the container itself as well as its ancestors. A loop in the tree would make
    // measuring and painting recurse without end.
    if (const auto container = as<Sprite>(added); container && container->contains(this)) {
        fail("A container cannot be put inside itself");
    }
    while (added->mParent) added->removeFromParent();

    // Checked only after the removal above, whose listeners may have changed this list. An index
    // out of range, such as -1, appends.
    const bool inRange = index >= 0 && index < getNumChildren();
    mChildren.insert(inRange ? mChildren.begin() + index : mChildren.end(), added);
    added->mParent = this;
    markContentChanged();
    if (isOnStage()) setOnStage(*added, true);
}

void Sprite::removeChild(const Ref<DisplayObject>& child, bool dispose) {
    if (child && child->mParent == this) removeChildAt(getChildIndex(child), dispose);
}

void Sprite::removeChildAt(int index, bool dispose) {
    // This reference keeps the child alive once the list has let go of it. It is detached before
    // its listeners run, and disposed last.
    const Ref<DisplayObject> child = getChildAt(index);
    if (!child) return;

    mChildren.erase(mChildren.begin() + index);
    child->mParent = nullptr;
    markContentChanged();
    if (child->isOnStage()) setOnStage(*child, false);
    if (dispose) child->dispose();
}

void Sprite::removeChildren(bool dispose) {
    // Walks a copy because each removal changes the list. A child that a listener has meanwhile
    // moved to another parent is skipped by `removeChild`.
    for (const auto& child : std::vector(mChildren)) removeChild(child, dispose);
}

// Everything learns its place before anyone is told, and a listener's own moves cancel the news that is left.
void Sprite::setOnStage(DisplayObject& root, bool onStage) {
    // The list is complete before any event is sent, and its references keep the objects alive
    // while listeners run.
    std::vector<Ref<DisplayObject>> objects;
    collectSubtree(root, objects);
    for (const auto& object : objects) object->mOnStage = onStage;
    for (const auto& object : objects) {
        if (object->mOnStage != onStage) continue;
        object->dispatchEventWith(onStage ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    }
}

void Sprite::setChildIndex(const Ref<DisplayObject>& child, int index) {
    const int from = getChildIndex(child);
    const int to = index >= 0 && index < getNumChildren() ? index : getNumChildren() - 1;
    if (from < 0 || from == to) return;

    const auto at = [&](int position) { return mChildren.begin() + position; };
    // `index` is the final position. In A B C D, moving A to 2 gives B C A D, and moving D to 1
    // gives A D B C; the others keep their order.
    from < to ? std::rotate(at(from), at(from + 1), at(to + 1)) : std::rotate(at(to), at(from), at(from + 1));
    markContentChanged();
}

Ref<DisplayObject> Sprite::getChildAt(int index) const {
    return index >= 0 && index < getNumChildren() ? mChildren[static_cast<std::size_t>(index)] : nullptr;
}

Ref<DisplayObject> Sprite::getChildByName(std::string_view name) const {
    const auto found = std::ranges::find_if(mChildren, [&](const auto& child) { return child->getName() == name; });
    return found == mChildren.end() ? nullptr : *found;
}

int Sprite::getChildIndex(const Ref<DisplayObject>& child) const {
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    return found == mChildren.end() ? -1 : static_cast<int>(found - mChildren.begin());
}

bool Sprite::contains(const Ref<DisplayObject>& object) const {
    // Climbs from the object through its parents until it meets this container or runs out of
    // them. A container contains itself.
    return object && (object == this || contains(object->getParent()));
}

void Sprite::setClipRect(const std::optional<Rectangle>& clip) {
    if (std::exchange(mClipRect, clip) != clip) markContentChanged();
}

Ref<DisplayObject> Sprite::hitTest(Point local) {
    if (!isVisible() || !isTouchable() || (mClipRect && !mClipRect->contains(local))) return nullptr;

    // The child painted last lies on top, so it is asked first. The container itself is never the
    // answer, only something inside it.
    for (const auto& child : mChildren | std::views::reverse) {
        const Matrix& transform = child->getTransform();
        // A flattened child has no inverse; `inverted` would send every point to its origin and
        // could report a false hit.
        if (transform.determinant() == 0) continue;
        // The point is carried into the child's space: for a child at x 10, a point at 12 becomes
        // 2.
        if (auto hit = child->hitTest(transform.inverted().apply(local))) return hit;
    }
    return nullptr;
}

std::optional<Rectangle> Sprite::measure(const Matrix& toSpace) const {
    std::optional<Rectangle> bounds;
    for (const auto& child : mChildren) {
        if (const auto part = child->measure(child->getTransform().then(toSpace))) {
            bounds = bounds ? bounds->united(*part) : *part;
        }
    }
    // The clip only narrows the bounds. A container with nothing measurable inside has none, even
    // with a clip set.
    if (bounds && mClipRect) return bounds->intersection(toSpace.apply(*mClipRect));
    return bounds;
}

void Sprite::paintContent(Painter& painter, const PaintState& state) {
    const auto paintChildren = [&] {
        for (const auto& child : mChildren) child->paint(painter, state);
    };
    mClipRect ? painter.paintClipped(state.transform.apply(*mClipRect), paintChildren) : paintChildren();
}

}  // namespace brackmoor
