/*
 * Answers questions about the chosen device from a constant table with one row per device class.
 * The texts are returned as they stand in the row, and the sizes are multiplied by the scale.
 * `isTablet` alone needs no row and decides from the class.
 */
#include "platform/runtime/Device.h"

#include <algorithm>
#include <array>

namespace brackmoor {
namespace {

// The name has two uses: the command line is matched against it, and it begins the name of the
// asset folder.
struct Model {
    DeviceClass deviceClass;
    std::string_view name;
    int width;  // at scale 1
    int height;
    std::string_view versionText;
    std::string_view manufacturer;
    std::string_view os;
};

// None of the iOS models is one that the game counts as slow.
constexpr auto MODELS = std::to_array<Model>({
    {DeviceClass::IPAD, "ipad", 1024, 768, "IOS 1,0,0,0", "Brackmoor iOS", "iPhone OS 8.1 iPad4,1"},
    {DeviceClass::IPHONE4, "iphone4", 960, 640, "IOS 1,0,0,0", "Brackmoor iOS", "iPhone OS 8.1 iPhone4,1"},
    {DeviceClass::IPHONE5, "iphone5", 1136, 640, "IOS 1,0,0,0", "Brackmoor iOS", "iPhone OS 8.1 iPhone5,1"},
    {DeviceClass::ANDROID, "android", 1280, 800, "AND 1,0,0,0", "Android Linux", "Linux 3.4 Android 4.4"},
});

const Model& modelOf(const Device& device) {
    // The result is dereferenced without a test, so every `DeviceClass` value must have a row in
    // the table.
    return *std::ranges::find(MODELS, device.deviceClass, &Model::deviceClass);
}

}  // namespace

std::optional<DeviceClass> Device::findClass(std::string_view name) {
    // The match is exact, capitals included.
    const auto model = std::ranges::find(MODELS, name, &Model::name);
    return model == MODELS.end() ? std::nullopt : std::optional(model->deviceClass);
}

std::string_view Device::getName() const {
    return modelOf(*this).name;
}
int Device::getFullScreenWidth() const {
    // The widths and heights in the table are even, so scale 1.5 loses nothing to the cast: 1136
    // gives 1704.
    return static_cast<int>(modelOf(*this).width * scale);
}
int Device::getFullScreenHeight() const {
    return static_cast<int>(modelOf(*this).height * scale);
}
std::string_view Device::getVersionText() const {
    return modelOf(*this).versionText;
}
std::string_view Device::getManufacturer() const {
    return modelOf(*this).manufacturer;
}
std::string_view Device::getOS() const {
    return modelOf(*this).os;
}
bool Device::isTablet() const {
    return deviceClass == DeviceClass::IPAD || deviceClass == DeviceClass::ANDROID;
}

}  // namespace brackmoor
