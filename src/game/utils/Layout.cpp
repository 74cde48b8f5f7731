/*
 * Turns a screen size into the folder names, pack names and font factors that go with it. The
 * ratio of width to height picks a device shape, the platform decides how far that shape counts,
 * and the longer names are put together from the shorter ones. Nothing is stored, so a name
 * follows the scale factor in Main at the time of the call.
 */
#include "game/utils/Layout.h"

#include <fmt/format.h>

#include "game/Main.h"
#include "game/utils/Utils.h"

namespace brackmoor {

ScreenSize ScreenSize::ofDevice() {
    return {Main::getFullScreenWidth(), Main::getFullScreenHeight()};
}

namespace Layout {

namespace {

// Width over height.
constexpr double WIDEST_IPAD = 1.42;
constexpr double WIDEST_IPHONE4 = 1.6;

// Drops the slash that leads the type: an iPad at scale 2 gets "ios_ipad_2x".
std::string getTexturePackName(ScreenSize size) {
    return getType(size).substr(1) + "_" + getTexturesDownloadedId(size);
}

}  // namespace

std::string getType(ScreenSize size) {
    return Utils::isIOS() || getAppleDevice(size) == IPAD ? SQUARE : RECTANGULAR;
}

// Expects a landscape size, as an upright one has a ratio below 1 and counts as IPAD. 1024 by 768
// is 1.33, an IPAD; 960 by 640 is 1.5, an IPHONE4.
AppleDevice getAppleDevice(ScreenSize size) {
    const double ratio = static_cast<double>(size.width) / size.height;
    if (ratio <= WIDEST_IPAD) return IPAD;
    return ratio <= WIDEST_IPHONE4 ? IPHONE4 : IPHONE5;
}

std::string getScaleName() {
    return fmt::format("{}x", Main::smScaleFactor);
}

std::string getResourcesSuffix(ScreenSize size, bool perModel) {
    const auto type = getType(size);
    if (!Utils::isIOS()) return type + "/";
    if (!Utils::isIphone(size)) return type + "/iPad/";
    if (!perModel) return type + "/iPhone/";
    return type + (Utils::isIphone4(size) ? "/iPhone4/" : "/iPhone5/");
}

std::string getResourcesOnDemandPrefix(ScreenSize size) {
    return getScaleName() + getResourcesSuffix(size);
}

std::string getTexturesDownloadedId(ScreenSize size) {
    if (!Utils::isIphone(size)) return "ipad_" + getScaleName();
    return Utils::isIphone4(size) ? "iphone4" : "iphone5";
}

std::string getTexturesDownloadedPrefix(ScreenSize size) {
    return getTexturePackName(size) + "_v" + Utils::getAppVersion() + ".zip";
}

std::string getMediaOnDemandResourcesPrefix(ScreenSize size) {
    return getTexturePackName(size) + "/";
}

double getFontReducedFactor(ScreenSize size) {
    return Utils::isIphone(size) ? 0.9 : 1.05;
}

double getFontMultiplier(ScreenSize size) {
    return Utils::isIphone(size) ? 1.4 : 1.05;
}

}  // namespace Layout
}  // namespace brackmoor
