/*
 * Answers questions about the device, builds texts and random names, lays out grids and draws
 * debug outlines. Random strings and user names come down to randomInt, so each character takes
 * one draw from the shared generator. Both grid functions build one GridAxis per direction and
 * differ only in what they ask of it. The device speed and the time of the last memory request
 * live in function statics and so last between calls.
 */
#include "game/utils/Utils.h"

#include <algorithm>
#include <cmath>

#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Memory.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::Utils {

namespace {

constexpr std::string_view USER_NAME_PREFIX = "kd_";
constexpr double BOUNDS_QUAD_ALPHA = 0.2;
constexpr std::int64_t GC_INTERVAL_MS = 5000;

/// One direction of a grid, in whole units.
struct GridAxis {
    // A row of `count` items has `count + 1` gaps, the edges included. Three items of 30 in 100
    // leave 10 units for 4 gaps, so each gap is 2 and the remainder stays beyond the last item.
    GridAxis(double itemSize, double containerSize, int count)
        : item(static_cast<int>(itemSize)),
          container(static_cast<int>(containerSize)),
          gap((container - item * count) / (count + 1)) {}

    // With items of 30 in 100 and a gap of 2, the corner positions are 2, 34 and 66. From the
    // centre the origin is 2 - 35 = -33, which gives -33, -1 and 31.
    int positionOf(int index, bool fromCorner) const {
        const int origin = fromCorner ? gap : static_cast<int>(gap - (container - item) / 2.0);
        return origin + (item + gap) * index;
    }

    double gapShare() const { return static_cast<double>(gap) / item; }

    // Members are initialised in this order, and the gap is worked out from the first two, so it
    // has to stay last.
    int item;
    int container;
    int gap;
};

}  // namespace

bool isAndroid() {
    return Runtime::getDevice().getVersionText().starts_with("AND");
}

bool isIOS() {
    return Runtime::getDevice().getVersionText().starts_with("IOS");
}

bool isMobile() {
    return isAndroid() || isIOS();
}

bool isIphone(ScreenSize size) {
    return isIphone4(size) || isIphone5(size);
}

bool isIphone4(ScreenSize size) {
    return isIOS() && Layout::getAppleDevice(size) == Layout::IPHONE4;
}

bool isIphone5(ScreenSize size) {
    return isIOS() && Layout::getAppleDevice(size) == Layout::IPHONE5;
}

bool isTablet() {
    return Runtime::getDevice().isTablet();
}

// Many views ask on every build, so the answer is kept for as long as the device stays the same.
bool isLowPerformanceDevice() {
    static std::string knownSystem;
    static bool slow = false;
    const auto system = Runtime::getDevice().getOS();
    if (system == knownSystem) return slow;

    knownSystem = system;
    const auto model = toLowerCase(system);
    // The markers are in lower case, hence the lowered model. Their comma closes the family
    // number: "iphone3,1" matches, "iphone30,1" does not.
    slow = isAndroid() || contains(model, "ipad3,") || contains(model, "iphone3,");
    KDDebug::debugTrace(model);
    return slow;
}

std::string getAppVersion() {
    return std::string(Runtime::APP_VERSION);
}

std::string getNameSpace() {
    return std::string(Runtime::APP_ID);
}

bool stringToBoolean(std::string_view text) {
    return text == "1" || text == "true";
}

std::string transformValueToString(std::string_view text, int width) {
    // Signed arithmetic lets a text longer than `width` give a negative number, which becomes 0,
    // so the text is returned whole.
    const auto missing = std::max<std::ptrdiff_t>(0, width - std::ssize(text));
    return std::string(static_cast<std::size_t>(missing), '0').append(text);
}

std::string transformValueToString(int value, int width) {
    return transformValueToString(std::to_string(value), width);
}

bool isAnySubcategorySkuAllowed(std::span<const std::string> cardSkus, std::span<const std::string> allowedSkus) {
    if (cardSkus.empty() || allowedSkus.empty()) return true;
    return std::ranges::find_first_of(cardSkus, allowedSkus) != cardSkus.end();
}

double randomNumber(double min, double max) {
    return min + (max - min) * Random::next();
}

int randomInt(int min, int max) {
    // The span counts both ends: for 1 to 6 a draw of 0.99 gives floor(5.94) + 1 = 6. Adding `min`
    // after the floor keeps the steps equal for negative ranges too.
    return static_cast<int>(std::floor(Random::next() * (1.0 + max - min))) + min;
}

std::string generateRandomString(int length, std::string_view alphabet) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        // The alphabet needs at least one character, since index 0 is read even when it is empty.
        text += alphabet[static_cast<std::size_t>(randomInt(0, static_cast<int>(alphabet.size()) - 1))];
    }
    return text;
}

std::string generateRandomUserName() {
    // The prefix counts toward the limit: 12 characters leave 9 random ones. With a limit of 3 or
    // less the prefix stands alone.
    const int length = Config::getConfig()->getMaxPlayerNameChars() - static_cast<int>(USER_NAME_PREFIX.size());
    return std::string(USER_NAME_PREFIX) + generateRandomString(length);
}

KDCoordinate getXYPositionInContainer(int index, double itemWidth, double itemHeight, double containerWidth,
                                      double containerHeight, int columns, int rows, bool fromCorner) {
    // The column count divides the index below: with 3 columns, index 7 lands in column 1 of row
    // 2, both counted from 0.
    if (columns <= 0) fail("[getXYPositionInContainer] - A grid needs a column");
    return KDCoordinate(GridAxis(itemWidth, containerWidth, columns).positionOf(index % columns, fromCorner),
                        GridAxis(itemHeight, containerHeight, rows).positionOf(index / columns, fromCorner));
}

double calculateScaleFactor(double itemWidth, double itemHeight, double containerWidth, double containerHeight,
                            int columns, int rows) {
    // Items of 30 with gaps of 2 and 5 may grow by 2/30, to a scale of about 1.07. The larger gap
    // then stays partly open.
    return 1 + std::min(GridAxis(itemWidth, containerWidth, columns).gapShare(),
                        GridAxis(itemHeight, containerHeight, rows).gapShare());
}

Ref<Quad> getObjectBoundsQuad(const DisplayObject& object, Rgb color) {
    auto quad = make<Quad>(object.getWidth(), object.getHeight(), color);
    quad->setAlpha(BOUNDS_QUAD_ALPHA);
    return quad;
}

void drawBounds(Sprite& view, bool show) {
    constexpr const char* OUTLINE_NAME = "debugBounds";
    constexpr int LAST_COLOR = 0xFFFFFF;
    const auto children = view.getChildren();
    for (const auto& child : children) {
        // An earlier outline goes first even when a new one follows, so repeated calls do not pile
        // them up.
        if (child->getName() == OUTLINE_NAME) child->removeFromParent(true);
    }
    if (!show) return;

    const auto outline = getObjectBoundsQuad(view, static_cast<Rgb>(randomInt(0, LAST_COLOR)));
    outline->setName(OUTLINE_NAME);
    outline->setTouchable(false);
    // The view's size already includes its scale, and a child is scaled with its parent. At scale
    // 2 a view 200 wide gets a quad of 200, which must shrink by half to cover it exactly.
    outline->setScaleX(1 / view.getScaleX());
    outline->setScaleY(1 / view.getScaleY());
    view.addChild(outline);
}

void callGC() {
    static std::optional<std::int64_t> lastRequestMs;
    const auto now = Clock::now();
    // The first call has no earlier time and goes through. Refused calls leave the time alone, so
    // frequent asking cannot postpone the next request.
    if (lastRequestMs && now - *lastRequestMs <= GC_INTERVAL_MS) return;
    lastRequestMs = now;
    KDDebug::debugTrace("calling gc");
    trimMemory();
}

}  // namespace brackmoor::Utils
