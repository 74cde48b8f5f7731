/*
 * Works out the names, pixel sizes and texture folders for one device class at one scale.
 */
#include "bake/core/Target.h"

#include <cmath>

#include <fmt/format.h>

namespace brackmoor::bake {

std::string Target::getName() const {
    return fmt::format("{}-{}", device.name, scale);
}

std::string Target::getScaleName() const {
    return fmt::format("{}x", scale);
}

int Target::toPixels(double stageUnits) const {
    // Halves round away from zero: 15 units at scale 1.5 are 22.5 and become 23 pixels.
    return static_cast<int>(std::lround(stageUnits * scale));
}

std::vector<std::string> Target::placePictures(const std::string& folder) const {
    const auto in = [&](std::string_view tree) {
        // For iphone5 at scale 2, "battlegrounds" goes to
        // "textures_on_demand/2x/ios/iPhone/specialScreens/iPhone5/battlegrounds". The special
        // folder must bring its own slash at the end, as the format adds none.
        const auto special = folder == "battlegrounds" ? device.specialFolder : "";
        return fmt::format("{}/{}/{}/{}{}", tree, getScaleName(), device.folder, special, folder);
    };
    if (folder == "builtin") return {folder};
    if (folder == "common") return {in("textures")};

    // Android starts from the packaged tree alone, yet loads these two again on demand.
    if (device.name == "android" && (folder == "misc" || folder == "menuScreen")) {
        return {in("textures"), in("textures_on_demand")};
    }
    return {in("textures_on_demand")};
}

}  // namespace brackmoor::bake
