#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

/// Named points on a picture, from its top left corner: `<layout><point name="level_01" x="310" y="880"/></layout>`.
class MapLayout : public Object {
public:
    /// Throws, naming the file, when it cannot be read or is damaged.
    static Ref<MapLayout> read(const std::filesystem::path& file);

    std::optional<Point> getPoint(const std::string& name) const;

private:
    std::map<std::string, Point> mPoints;
};

}  // namespace brackmoor
