#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace brackmoor {

/// The measures of a typeface that laying out text needs, as shares of the font size, and the table in which text
/// fields find fonts by name.
class Font : public Object {
public:
    /// Enters a font under a name, in place of any other of that name. Fields that use a removed font keep it.
    static void add(const std::string& name, const Ref<Font>& font);
    static void remove(std::string_view name);

    /// None when there is no such font.
    static Ref<Font> find(std::string_view name);

    virtual double getLineHeight() const = 0;

    /// None when the font has no glyph for the character.
    virtual std::optional<double> getAdvance(char32_t character) const = 0;
    virtual double getKerning(char32_t first, char32_t second) const = 0;

    /// Whether every character of the UTF-8 `text` can be shown. Line breaks need no glyph.
    bool hasGlyphs(std::string_view text) const;
};

}  // namespace brackmoor
