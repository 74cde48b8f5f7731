/*
 * Looks up display objects by name and finds where a touch gets through to them. findAll() follows
 * a path step by step, matching what is visible below the finds of the step before.
 * findTouchPoint() tries places on an object and lets the stage's own hit test decide, so covered
 * objects and disabled buttons give none. describeTree() writes the same visible tree as JSON.
 */
#include "drive/StageSearch.h"

#include <fnmatch.h>
#include <nlohmann/json.hpp>

#include "drive/GameState.h"
#include "platform/core/Strings.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace brackmoor::drive {
namespace {

using Objects = std::vector<Ref<DisplayObject>>;

// The game fades things out to 0.001 and leaves them there.
constexpr double FAINTEST_VISIBLE_ALPHA = 0.01;

bool isShown(const DisplayObject& object) {
    return object.isVisible() && object.getAlpha() >= FAINTEST_VISIBLE_ALPHA;
}

Rectangle getStageArea() {
    return {0, 0, Stage::current()->getStageWidth(), Stage::current()->getStageHeight()};
}

/// As a panel is that waits to slide in.
bool isBeyondTheEdge(const Ref<DisplayObject>& object) {
    const auto bounds = object->getStageBounds();
    // Objects without an area are not counted as beyond the edge, so they can still be found by
    // name.
    return !bounds.isEmpty() && !bounds.intersects(getStageArea());
}

std::span<const Ref<DisplayObject>> childrenOf(const DisplayObject& object) {
    const auto* container = dynamic_cast<const Sprite*>(&object);
    return container ? container->getChildren() : std::span<const Ref<DisplayObject>>();
}

// Parents come before their children, and siblings in their order in the container; the ordinals
// of findWithin() count in this order. A hidden object takes its whole subtree with it.
void gatherVisible(const DisplayObject& parent, Objects& found) {
    for (const auto& child : childrenOf(parent)) {
        if (!isShown(*child)) continue;
        found.push_back(child);
        gatherVisible(*child, found);
    }
}

std::string textureNameOf(const Ref<DisplayObject>& object) {
    const auto image = as<Image>(object);
    return image && image->getTexture() ? image->getTexture()->getName() : "";
}

std::string textOf(const Ref<DisplayObject>& object) {
    const auto field = as<TextField>(object);
    return field ? field->getText() : "";
}

// The caller must have lowered the pattern; the names are lowered here, so case does not matter.
// An empty name never matches, not even "*".
bool answersTo(const Ref<DisplayObject>& object, const std::string& lowerCasePattern) {
    const auto matches = [&](const std::string& name) {
        return !name.empty() && fnmatch(lowerCasePattern.c_str(), toLowerCase(name).c_str(), 0) == 0;
    };
    return matches(textureNameOf(object)) || matches(textOf(object)) || matches(object->getName()) ||
           matches(object->getClassName());
}

/// One step of a name's path.
Objects findWithin(const Objects& roots, std::string_view name) {
    // "Button#2" means the second match of "Button". When no number follows the '#', it stays part
    // of the name.
    const auto hash = name.rfind('#');
    const auto ordinal = hash == std::string_view::npos ? std::nullopt : parseInteger(name.substr(hash + 1));
    const std::string bare(ordinal ? name.substr(0, hash) : name);
    const auto pattern = toLowerCase(bare.starts_with("TID_") ? getGameText(bare) : bare);

    // One root can lie inside another and list the same object again, which would upset the
    // ordinals, so repeats are left out.
    Objects found;
    for (const auto& root : roots)
        for (const auto& object : listVisible(root))
            if (answersTo(object, pattern) && std::ranges::find(found, object) == found.end()) found.push_back(object);

    // Done before the ordinal is applied, so "#1" is the first match that is not waiting off the
    // stage.
    std::erase_if(found, isBeyondTheEdge);
    if (!ordinal) return found;
    return *ordinal >= 1 && *ordinal <= std::ssize(found) ? Objects{found[*ordinal - 1]} : Objects();
}

bool holds(const Ref<DisplayObject>& outer, const Ref<DisplayObject>& object) {
    const auto container = as<Sprite>(outer);
    return container ? container->contains(object) : outer == object;
}

/// The object itself or the nearest around it that listens for touches.
Ref<DisplayObject> controlOf(Ref<DisplayObject> object) {
    while (object && !isControl(*object)) object = object->getParent();
    return object;
}

bool isDisabled(const Ref<DisplayObject>& control) {
    const auto button = as<Button>(control);
    return button && !button->isEnabled();
}

/// A label or an icon that lies on a button without being inside it.
bool isCaptionOf(const Ref<DisplayObject>& control, const Ref<DisplayObject>& object) {
    const auto parent = object->getParent();
    // A higher child index means drawn later: with the button at 3, a label at 4 is its caption
    // and one at 2 is not.
    return as<Button>(control) && control->getParent() == parent && !isControl(*object) &&
           parent->getChildIndex(control) < parent->getChildIndex(object);
}

bool reaches(Point place, const Ref<DisplayObject>& object) {
    const auto hit = Stage::current()->hitTest(place);
    const auto control = controlOf(hit);
    // A disabled button in front blocks the place, even when it is the very object asked for.
    if (!hit || isDisabled(control)) return false;
    if (holds(object, hit) || isCaptionOf(control, object)) return true;
    // Two parts of one control count as the same target. The stage is left out, since it encloses
    // everything and would make unrelated objects match.
    return control && !is<Stage>(*control) && control == controlOf(object);
}

}  // namespace

Objects listVisible(const Ref<DisplayObject>& root) {
    Objects found;
    // No root means the whole stage, and with no stage yet the list is empty.
    if (const Ref<DisplayObject> top = root ? root : Ref<DisplayObject>(Stage::current())) gatherVisible(*top, found);
    return found;
}

Objects findAll(std::string_view name) {
    Objects found = {Stage::current()};
    // "Shop>Button#2" takes everything that answers to "Shop", then the second "Button" counted
    // across all of those.
    for (const auto& step : split(name, '>')) found = findWithin(found, step);
    return found;
}

bool isControl(const DisplayObject& object) {
    return object.hasEventListener(TouchEvent::TOUCH);
}

std::optional<Point> findTouchPoint(const Ref<DisplayObject>& object) {
    if (!object->isOnStage()) return std::nullopt;
    // Just the part on the stage is tried, so an object that is half slid in can already be
    // touched.
    const auto area = object->getStageBounds().intersection(getStageArea());
    if (area.isEmpty()) return std::nullopt;

    // The middle comes first, then places further out. For an area from 100 that is 200 wide,
    // `across` gives 200, 160, 240, 120 and 280. An object whose open part misses all 25 places
    // counts as covered.
    constexpr std::array SHARES = {0.5, 0.3, 0.7, 0.1, 0.9};
    for (const double down : SHARES)
        for (const double across : SHARES)
            if (const Point place{area.x + area.width * across, area.y + area.height * down}; reaches(place, object))
                return place;
    return std::nullopt;
}

Json describeTree(const Ref<DisplayObject>& root) {
    const auto bounds = root->getStageBounds();
    Json node = {
        {"class", root->getClassName()},
        {"bounds",
         {std::lround(bounds.x), std::lround(bounds.y), std::lround(bounds.width), std::lround(bounds.height)}}};
    for (const auto& [key, value] :
         {std::pair{"name", root->getName()}, {"texture", textureNameOf(root)}, {"text", textOf(root)}})
        if (!value.empty()) node[key] = value;
    // The root is described even if hidden, its children only when shown. The "children" key
    // appears with the first of them.
    for (const auto& child : childrenOf(*root))
        if (isShown(*child)) node["children"].push_back(describeTree(child));
    return node;
}

}  // namespace brackmoor::drive
