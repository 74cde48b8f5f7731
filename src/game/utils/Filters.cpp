/*
 * Turns a filter key into a filter by looking it up in a fixed table of builders. Nothing is
 * cached here: each request that finds its key runs the builder again, and the configuration can
 * switch all filters off.
 */
#include "game/utils/Filters.h"

#include <algorithm>
#include <string>

#include "game/Constants.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"

namespace brackmoor::Filters {

namespace {

// `build` is a plain function pointer, so a recipe's lambda cannot capture anything; its settings
// must be written inside it.
struct Recipe {
    std::string_view key;
    Ref<Filter> (*build)();
};

// The table holds only keys and functions, so no filter is made until it is requested. A new
// filter needs one more row, with a key of its own, because the search stops at the first match.
constexpr Recipe RECIPES[] = {
    {Constants::FILTER_DROPSHADOW, [] { return Filter::dropShadow(8, 0.85, 0x000000, 0.75); }},
    {Constants::FILTER_DROPSHADOW_CARD_BACK, [] { return Filter::dropShadow(8, -3.75, 0x000000, 0.8); }},
    {Constants::FILTER_GLOW_GREEN, [] { return Filter::glow(0x00FF00, 1, 15, 1); }},
    {Constants::FILTER_GLOW_BLUE, [] { return Filter::glow(0x438DFE, 1, 15, 0.5); }},
    {Constants::FILTER_GLOW_YELLOW, [] { return Filter::glow(0xF7DB86, 1, 15, 0.5); }},
    {Constants::FILTER_GLOW_RED, [] { return Filter::glow(0xFF0000); }},
    {Constants::FILTER_GLOW_ORANGE, [] { return Filter::glow(0xFF8000); }},
    {Constants::FILTER_BLUR, [] { return Filter::blur(); }},
    {Constants::FILTER_IDENTITY, [] { return Filter::colorMatrix(); }},
    {Constants::FILTER_GRAYSCALE, [] { return Filter::colorMatrix(ColorMatrix::saturation(-1)); }},
    {Constants::FILTER_SATURATION, [] { return Filter::colorMatrix(ColorMatrix::saturation(1)); }},
    {Constants::FILTER_INVERT, [] { return Filter::colorMatrix(ColorMatrix::inversion()); }},
    {Constants::FILTER_CONTRAST, [] { return Filter::colorMatrix(ColorMatrix::contrast(0.75)); }},
    {Constants::FILTER_BRIGHTNESS, [] { return Filter::colorMatrix(ColorMatrix::brightness(0.2)); }},
    {Constants::FILTER_HUE, [] { return Filter::colorMatrix(ColorMatrix::hue(1)); }},
};

}  // namespace

// Null means that filters are switched off or that the key has no recipe, so callers must be ready
// to go without one.
Ref<Filter> requestFilter(std::string_view key) {
    if (!Config::getConfig()->getAllowFilters()) return nullptr;
    KDDebug::debugTrace("Requesting Filter: " + std::string(key));
    const auto recipe = std::ranges::find(RECIPES, key, &Recipe::key);
    return recipe == std::end(RECIPES) ? nullptr : recipe->build();
}

}  // namespace brackmoor::Filters
