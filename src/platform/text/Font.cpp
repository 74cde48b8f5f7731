/*
 * Keeps the table of fonts by name and checks whether a font covers a text.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <map>

#include "platform/core/Immortal.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

std::map<std::string, Ref<Font>, std::less<>>& fonts() {
    // Built on the first call, so fonts can be entered even while other static objects are being
    // initialised.
    static Immortal<std::map<std::string, Ref<Font>, std::less<>>> table;
    return *table;
}

}  // namespace

void Font::add(const std::string& name, const Ref<Font>& font) {
    fonts()[name] = font;
}

void Font::remove(std::string_view name) {
    fonts().erase(std::string(name));
}

Ref<Font> Font::find(std::string_view name) {
    const auto found = fonts().find(name);
    return found == fonts().end() ? nullptr : found->second;
}

bool Font::hasGlyphs(std::string_view text) const {
    return std::ranges::all_of(decodeUtf8(text), [&](char32_t character) {
        // What counts is whether there is an advance, not its size: a glyph of zero width passes.
        // An empty text passes too.
        return character == U'\n' || character == U'\r' || getAdvance(character);
    });
}

}  // namespace brackmoor
