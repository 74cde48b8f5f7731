/*
 * Turns text into a flat list of characters with their colours. With markup, `parseMarkup` cuts
 * the text at its tags and keeps a stack of colours; both ways end in `append`, which evens out
 * white space.
 */
#include "platform/text/StyledText.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// The pair comes first; otherwise "\r\n" would turn into two line breaks.
constexpr std::array<Replacement, 3> WHITE_SPACE = {{{"\r\n", "\n"}, {"\r", "\n"}, {"\t", " "}}};

// The ampersand comes last, so that what it uncovers is not replaced again.
constexpr std::array<Replacement, 5> ENTITIES = {
    {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}};

std::string replaced(std::string_view text, std::span<const Replacement> replacements) {
    std::string result(text);
    for (const auto& [from, to] : replacements) result = replaceAll(result, from, to);
    return result;
}

void append(StyledText& styled, std::string_view text, Rgb color) {
    for (const char32_t character : decodeUtf8(replaced(text, WHITE_SPACE))) styled.push_back({character, color});
}

Rgb colorIn(std::string_view tag, Rgb fallback) {
    constexpr int HEXADECIMAL = 16;
    Rgb color = fallback;
    if (const auto hash = tag.find('#'); hash != std::string_view::npos) {
        // Reading stops at the first character that is no hexadecimal digit, such as the closing
        // quote in `color="#ff0000"`. Without a digit after the hash, `color` keeps the fallback.
        std::from_chars(tag.data() + hash + 1, tag.data() + tag.size(), color, HEXADECIMAL);
    }
    return color;
}

StyledText parseMarkup(std::string_view text, Rgb baseColor) {
    StyledText styled;
    std::vector<Rgb> colors = {baseColor};
    while (true) {
        const auto open = text.find('<');
        // When there is no `<`, this search starts past the end and finds nothing either. A `<`
        // that is never closed is therefore shown as text.
        const auto close = text.find('>', open);
        const bool hasTag = close != std::string_view::npos;
        // Entities are replaced only after the tags are cut out, so "&lt;br&gt;" shows as "<br>"
        // and breaks no line.
        append(styled, replaced(hasTag ? text.substr(0, open) : text, ENTITIES), colors.back());
        if (!hasTag) return styled;

        const std::string tag = toLowerCase(text.substr(open + 1, close - open - 1));
        if (tag.starts_with("br")) append(styled, "\n", colors.back());
        // A font tag without a colour pushes the current one again, so that its closing tag has
        // something to pop.
        if (tag.starts_with("font")) colors.push_back(colorIn(tag, colors.back()));
        // The base colour stays on the stack however many closing tags follow, which keeps `back`
        // valid.
        if (tag == "/font" && colors.size() > 1) colors.pop_back();
        text.remove_prefix(close + 1);
    }
}

}  // namespace

StyledText styleText(std::string_view text, Rgb color, bool markup) {
    if (markup) return parseMarkup(text, color);
    StyledText styled;
    append(styled, text, color);
    return styled;
}

}  // namespace brackmoor
