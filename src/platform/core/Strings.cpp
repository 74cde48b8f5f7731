/*
 * Cuts, joins, parses and converts text. The character functions share one route: decodeUtf8 turns
 * bytes into code points, the work is done on those, and encodeUtf8 turns them back, so malformed
 * input comes out with replacement characters. The cutting functions work on bytes and shrink a
 * view from the front as they go.
 */
#include "platform/core/Strings.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <utf8proc.h>

namespace brackmoor {
namespace {

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
    // is therefore refused instead of being read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: "12px" parses without an error but stops at the "p", while a number
    // out of range is read to its end and reports an error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Maps one code point to exactly one other, so a letter whose counterpart is two letters must be
// replaced beforehand.
std::string mapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    auto characters = decodeUtf8(text);
    for (auto& character : characters) character = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(character)));
    return encodeUtf8(characters);
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> items;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        items.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator is an item even when empty: "a," gives "a" and "".
    items.emplace_back(text);
    return items;
}

std::string join(std::span<const std::string> items, std::string_view separator) {
    return fmt::format("{}", fmt::join(items, separator));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text is found at position 0 every time and removes nothing, so the loop
    // below would not end.
    if (from.empty()) return std::string(text);
    std::string result;
    for (auto at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        // The search goes on behind the match and never enters the inserted text. Replacing "aa"
        // by "b" in "aaa" gives "ba", and replacing "a" by "aa" still ends.
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}

std::optional<double> parseReal(std::string_view text) {
    const auto number = parseNumber<double>(text);
    // from_chars also accepts "inf" and "nan", which are turned into no number here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t REPLACEMENT = 0xFFFD;
    std::u32string characters;
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &character);
        characters.push_back(length > 0 ? static_cast<char32_t>(character) : REPLACEMENT);
        // A failed read gives a negative length, and one byte is skipped so that the loop always
        // advances. The bytes 61 FF 62 become "a", U+FFFD, "b".
        text.remove_prefix(length > 0 ? static_cast<std::size_t>(length) : 1);
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        std::array<utf8proc_uint8_t, 4> bytes{};
        // Four bytes hold the longest UTF-8 sequence. A value beyond U+10FFFF encodes to length 0
        // and adds nothing.
        const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes.data());
        text.append(bytes.begin(), bytes.begin() + length);
    }
    return text;
}

// Counts code points, so a letter followed by a combining accent counts as two.
std::size_t characterCount(std::string_view text) {
    return decodeUtf8(text).size();
}

// Never cuts inside a sequence: three characters of "größe" are "grö", which is four bytes. A
// count beyond the end gives the whole text.
std::string firstCharacters(std::string_view text, std::size_t count) {
    return encodeUtf8(decodeUtf8(text).substr(0, count));
}

std::string toUpperCase(std::string_view text) {
    // The sharp s becomes two letters, which the one-to-one mapping cannot produce: "straße" gives
    // "STRASSE".
    return mapCharacters(replaceAll(text, "ß", "SS"), utf8proc_toupper);
}

std::string toLowerCase(std::string_view text) {
    return mapCharacters(text, utf8proc_tolower);
}

std::string percentEncode(std::string_view text) {
    constexpr std::string_view UNRESERVED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text) {
        const bool plain = UNRESERVED.find(byte) != std::string_view::npos;
        // Works byte by byte, so "é" becomes "%C3%A9". Without the cast a byte above 7F could be a
        // negative char and print with a minus sign.
        encoded += plain ? std::string(1, byte) : fmt::format("%{:02X}", static_cast<unsigned char>(byte));
    }
    return encoded;
}

}  // namespace brackmoor
