#pragma once

#include <string>

namespace brackmoor {

/// A screen's size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;

    static ScreenSize ofDevice();
};

/// Sorts screens by their shape, and names the asset folders and font factors that go with each.
namespace Layout {

inline constexpr const char* SQUARE = "/ios";
inline constexpr const char* RECTANGULAR = "/android";

enum AppleDevice { IPAD, IPHONE4, IPHONE5 };

/// The texture set: `SQUARE` on iOS and on squarish screens, else `RECTANGULAR`.
std::string getType(ScreenSize size = ScreenSize::ofDevice());

/// Goes by the shape alone: test for iOS first.
AppleDevice getAppleDevice(ScreenSize size = ScreenSize::ofDevice());

/// The asset scale as folders and fonts spell it: "1x", "1.5x" or "2x".
std::string getScaleName();

/// "/android/", "/ios/iPad/", "/ios/iPhone/" or, per model, "/ios/iPhone5/".
std::string getResourcesSuffix(ScreenSize size = ScreenSize::ofDevice(), bool perModel = false);

/// The device's part of every texture path: "2x/ios/iPad/".
std::string getResourcesOnDemandPrefix(ScreenSize size = ScreenSize::ofDevice());

// The device's downloadable texture pack: its id, its file name and its folder.
std::string getTexturesDownloadedId(ScreenSize size = ScreenSize::ofDevice());
std::string getTexturesDownloadedPrefix(ScreenSize size = ScreenSize::ofDevice());
std::string getMediaOnDemandResourcesPrefix(ScreenSize size = ScreenSize::ofDevice());

/// Scales the standard font sizes, which are a little smaller on iPhones.
double getFontReducedFactor(ScreenSize size = ScreenSize::ofDevice());

/// Scales the small print of cards and popups, which is larger on iPhones.
double getFontMultiplier(ScreenSize size = ScreenSize::ofDevice());

}  // namespace Layout
}  // namespace brackmoor
