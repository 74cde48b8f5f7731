#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/utils/KDCoordinate.h"
#include "game/utils/Layout.h"
#include "platform/core/Object.h"
#include "platform/display/Color.h"

namespace brackmoor {
class DisplayObject;
class Quad;
class Sprite;
}  // namespace brackmoor

/// Small helpers that the whole game shares.
namespace brackmoor::Utils {

/// Whether the backend is reachable. Only the application writes it.
inline bool smInternetAvailable = false;

// Platform and device

bool isAndroid();
bool isIOS();
bool isMobile();
bool isIphone(ScreenSize size = ScreenSize::ofDevice());
bool isIphone4(ScreenSize size = ScreenSize::ofDevice());
bool isIphone5(ScreenSize size = ScreenSize::ofDevice());
bool isTablet();

/// Every Android device, the iPad 3 and the iPhone 4: they go without particles, shadows and glows.
bool isLowPerformanceDevice();

std::string getAppVersion();

/// The application's id in the stores.
std::string getNameSpace();

// Texts and lists

/// True for exactly "1" and "true".
bool stringToBoolean(std::string_view text);

/// Pads on the left with zeros up to `width` characters.
std::string transformValueToString(std::string_view text, int width);
std::string transformValueToString(int value, int width);

/// Whether the two lists share a sku. An empty list is one that the definitions left out, and allows anything.
bool isAnySubcategorySkuAllowed(std::span<const std::string> cardSkus, std::span<const std::string> allowedSkus);

// Chance

/// From `min` up to, but not including, `max`.
double randomNumber(double min = 0, double max = 1);

/// From `min` to `max`, both included.
int randomInt(int min = 0, int max = 1);

/// None, and no draw, for an empty list.
template <class T>
std::optional<T> getRandomItemFromArr(const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    return items[static_cast<std::size_t>(randomInt(0, static_cast<int>(items.size()) - 1))];
}

/// Puts the items in a random order, the same on every machine for the same seed.
template <class T>
void shuffle(std::vector<T>& items) {
    for (int last = static_cast<int>(items.size()) - 1; last > 0; --last) {
        std::swap(items[static_cast<std::size_t>(last)], items[static_cast<std::size_t>(randomInt(0, last))]);
    }
}

std::string generateRandomString(int length = 1, std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789");

/// The name of a player who has not chosen one: "kd_" and random characters up to the longest name allowed.
std::string generateRandomUserName();

// Grids: items fill the rows one by one, with equal gaps between them and at the edges. Sizes count in whole units.

/// The item's centre from the container's centre, or with `fromCorner` its top left corner from the container's.
KDCoordinate getXYPositionInContainer(int index, double itemWidth, double itemHeight, double containerWidth,
                                      double containerHeight, int columns, int rows, bool fromCorner = false);

/// The scale at which the items would just close the smaller of the two gaps.
double calculateScaleFactor(double itemWidth, double itemHeight, double containerWidth, double containerHeight,
                            int columns, int rows);

// Display and memory

/// A translucent rectangle of the object's size, for debugging layouts.
Ref<Quad> getObjectBoundsQuad(const DisplayObject& object, Rgb color = 0xFF0000);
/// Lays such a rectangle, in a random colour, over a view, or takes it away again.
void drawBounds(Sprite& view, bool show = true);

/// Asks the runtime to hand freed memory back to the system, at most once in five seconds.
void callGC();

}  // namespace brackmoor::Utils
