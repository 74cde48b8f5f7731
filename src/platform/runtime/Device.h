#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brackmoor {

enum class DeviceClass { IPAD, IPHONE4, IPHONE5, ANDROID };

/// The phone that the window stands for. The game learns its platform from these texts and its screen from this size,
/// which stays the same however the window is resized.
struct Device {
    DeviceClass deviceClass = DeviceClass::IPAD;
    double scale = 1;             ///< 1, 1.5 or 2
    std::string language = "en";  ///< two lower-case letters

    /// By its name on the command line: "ipad", "iphone4", "iphone5" or "android".
    static std::optional<DeviceClass> findClass(std::string_view name);
    std::string_view getName() const;

    /// In pixels.
    int getFullScreenWidth() const;
    int getFullScreenHeight() const;

    std::string_view getVersionText() const;   ///< begins "IOS" or "AND"
    std::string_view getManufacturer() const;  ///< contains "iOS" on those devices
    std::string_view getOS() const;            ///< the system and the model
    std::string_view getCpuArchitecture() const { return "ARM"; }
    bool isTablet() const;
};

}  // namespace brackmoor
