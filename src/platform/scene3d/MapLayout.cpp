/*
 * Reads the points of an XML layout into a map and looks them up by name.
 */
#include "platform/scene3d/MapLayout.h"

#include "platform/assets/Xml.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor {

Ref<MapLayout> MapLayout::read(const std::filesystem::path& file) {
    auto layout = make<MapLayout>();
    for (const auto& point : Xml::parse(readFile(file), file.string()).getChildren("point")) {
        const auto x = parseReal(point.getAttribute("x"));
        const auto y = parseReal(point.getAttribute("y"));
        // The optionals are tested, not the numbers, so 0 is a valid coordinate.
        if (!x || !y) fail(file.string() + ": the point " + point.getAttribute("name") + " has no position");
        // Of two points with the same name the first is kept, as emplace does not overwrite.
        layout->mPoints.emplace(point.getAttribute("name"), Point{*x, *y});
    }
    return layout;
}

std::optional<Point> MapLayout::getPoint(const std::string& name) const {
    const auto found = mPoints.find(name);
    return found != mPoints.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace brackmoor
