#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor::bake {

struct DeviceClass {
    std::string_view name;
    int stageWidth;
    int stageHeight;
    std::string_view folder;         // below the scale's folder in each texture tree
    std::string_view specialFolder;  // iPhones share a folder, and keep battlegrounds in one for each model
};

inline constexpr std::array<DeviceClass, 4> DEVICE_CLASSES{{
    {"ipad", 1024, 768, "ios/iPad", ""},
    {"iphone4", 960, 640, "ios/iPhone", "specialScreens/iPhone4/"},
    {"iphone5", 1136, 640, "ios/iPhone", "specialScreens/iPhone5/"},
    {"android", 1280, 800, "android", ""},
}};

/// The device class and scale that one asset tree serves, and where the game looks for things on it.
struct Target {
    DeviceClass device = DEVICE_CLASSES.front();
    double scale = 1;

    /// "ipad-1", "android-1.5".
    std::string getName() const;

    /// "1x", "1.5x" or "2x".
    std::string getScaleName() const;

    int toPixels(double stageUnits) const;

    /// The folders of the tree that hold the pictures which the art declares for a folder.
    std::vector<std::string> placePictures(const std::string& folder) const;
};

}  // namespace brackmoor::bake
