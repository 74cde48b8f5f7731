/*
 * Reads and writes JSON in two ways: through the library's parsed values, and directly on text
 * where that is cheaper. writeJson walks a parsed value and hands the library only what needs
 * escaping or special formatting. parseJson turns bad input into a Refusal, and the dotted-path
 * readers then pick values out of the result. textIn follows the same kind of path over unparsed
 * text with the skip functions, which pass positions along and use NOWHERE for failure.
 */
#include "server/base/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "server/base/Refusal.h"

namespace brackmoor::server {
namespace {

constexpr int MAX_DEPTH = 24;
/// Enough for most records, which then take one allocation.
constexpr std::size_t INITIAL_BYTES = 2048;

// Each array or object uses up one level, even an empty one: with a depth of 24, 24 nested arrays
// pass and a 25th is refused. The recursion stops there too, so the check itself stays shallow.
bool isNestedWithin(const Json& value, int depth) {
    if (!value.is_structured()) return true;
    return depth > 0 &&
           std::all_of(value.begin(), value.end(), [&](const Json& item) { return isNestedWithin(item, depth - 1); });
}

constexpr auto NOWHERE = std::string_view::npos;

std::size_t skipSpace(std::string_view text, std::size_t at) {
    // The end of the text stands in for "not found", so callers need only compare the result with
    // the size.
    return std::min(text.find_first_not_of(" \t\n\r", at), text.size());
}

/// Where the string that opens at `at` ends, past its closing quote.
std::size_t skipString(std::string_view text, std::size_t at) {
    for (std::size_t index = text.find('"', at + 1); index != NOWHERE; index = text.find('"', index + 1)) {
        // A quote is the end unless an odd run of backslashes escapes it.
        std::size_t backslashes = 0;
        while (index - backslashes > at + 1 && text[index - backslashes - 1] == '\\') ++backslashes;
        // In "a\"b" one backslash precedes the middle quote, so the search goes on; in "a\\" two
        // precede the last one, which escape each other, and the string ends there.
        if (backslashes % 2 == 0) return index + 1;
    }
    return NOWHERE;
}

/// Where the value that starts at `at` ends.
std::size_t skipValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) return NOWHERE;
    if (text[at] == '"') return skipString(text, at);
    // Numbers, true, false and null run to the next delimiter or the end of the text; their
    // spelling is not checked.
    if (text[at] != '{' && text[at] != '[') return std::min(text.find_first_of(",}] \t\n\r", at), text.size());
    int depth = 0;
    for (std::size_t index = at; index < text.size();) {
        const char next = text[index];
        if (next == '"') {
            // Strings are jumped over whole, so a bracket inside one does not count: {"a":"}"}
            // ends at 9, not at 7.
            index = skipString(text, index);
            if (index == NOWHERE) return NOWHERE;
            continue;
        }
        if (next == '{' || next == '[') ++depth;
        // Both kinds of bracket share one count, so this finds the end of well-formed text but
        // does not check that the brackets match in kind.
        if ((next == '}' || next == ']') && --depth == 0) return index + 1;
        ++index;
    }
    return NOWHERE;
}

/// Where the value of the object's member `key` starts, the object starting at `at`.
std::size_t findMember(std::string_view text, std::size_t at, std::string_view key) {
    if (at >= text.size() || text[at] != '{') return NOWHERE;
    for (std::size_t index = skipSpace(text, at + 1); index < text.size() && text[index] == '"';) {
        const std::size_t keyEnd = skipString(text, index);
        if (keyEnd == NOWHERE) return NOWHERE;
        // Keys are compared as written: whatever wrote the document escaped only what has to be.
        const std::string_view written = text.substr(index + 1, keyEnd - index - 2);
        index = skipSpace(text, keyEnd);
        if (index >= text.size() || text[index] != ':') return NOWHERE;
        index = skipSpace(text, index + 1);
        // The first member with the key wins. Equal keys deeper down are not mistaken for it,
        // since skipValue passes over nested values whole.
        if (written == key) return index;
        index = skipValue(text, index);
        if (index == NOWHERE) return NOWHERE;
        index = skipSpace(text, index);
        // Anything but a comma, such as the closing brace, means that no member is left to try.
        if (index >= text.size() || text[index] != ',') return NOWHERE;
        index = skipSpace(text, index + 1);
    }
    return NOWHERE;
}

/// Whether the text goes out as it is between its quotes.
bool isPlain(const std::string& text) {
    constexpr unsigned char FIRST_PRINTABLE = 0x20;
    constexpr unsigned char LAST_PLAIN = 0x7e;
    // The cast matters where char is signed: bytes of 0x80 and above would be negative. All text
    // beyond ASCII thus takes the slow path, where the library also checks its UTF-8.
    return std::ranges::all_of(text, [](char character) {
        const auto byte = static_cast<unsigned char>(character);
        return byte >= FIRST_PRINTABLE && byte <= LAST_PLAIN && character != '"' && character != '\\';
    });
}

void writeText(const std::string& text, std::string& out, Json::error_handler_t onBadText) {
    if (!isPlain(text)) {
        out += Json(text).dump(-1, ' ', false, onBadText);
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// digits10 is one less than the longest number may need, and one more place holds a sign: for 64
// signed bits 18 + 2 = 20, just enough for the lowest value.
template <class Whole>
void writeWhole(Whole number, std::string& out) {
    std::array<char, std::numeric_limits<Whole>::digits10 + 2> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), written.ptr);
}

void writeValue(const Json& value, std::string& out, Json::error_handler_t onBadText) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            for (const auto& [key, item] : value.get_ref<const Json::object_t&>()) {
                writeText(key, out, onBadText);
                out += ':';
                writeValue(item, out, onBadText);
                out += ',';
            }
            // A comma can be last only when an item was written, since no written value ends in
            // one; an empty object leaves its opening brace there.
            if (out.back() == ',') out.pop_back();
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            for (const Json& item : value.get_ref<const Json::array_t&>()) {
                writeValue(item, out, onBadText);
                out += ',';
            }
            if (out.back() == ',') out.pop_back();
            out += ']';
            return;
        }
        case Json::value_t::string: return writeText(value.get_ref<const std::string&>(), out, onBadText);
        case Json::value_t::number_integer: return writeWhole(value.get<std::int64_t>(), out);
        case Json::value_t::number_unsigned: return writeWhole(value.get<std::uint64_t>(), out);
        // Null, booleans and floating-point numbers keep the library's own spelling.
        default: out += value.dump(-1, ' ', false, onBadText);
    }
}

}  // namespace

std::string writeJson(const Json& value, Json::error_handler_t onBadText) {
    std::string out;
    out.reserve(INITIAL_BYTES);
    writeValue(value, out, onBadText);
    return out;
}

Json parseJson(std::string_view text) {
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    require(!value.is_discarded(), Status::BadRequest, "malformed JSON");
    require(isNestedWithin(value, MAX_DEPTH), Status::BadRequest, "JSON nested too deeply");
    return value;
}

// The answer refers into the given object, so that must outlive it; the shared null lives on. A
// step into something that is not an object finds nothing: "u1.uid" gives null when u1 is a text.
const Json& valueAt(const Json& object, std::string_view path) {
    static const Json NOTHING;
    const auto dot = path.find('.');
    const auto found = object.find(path.substr(0, dot));
    if (found == object.end()) return NOTHING;
    return dot == std::string_view::npos ? *found : valueAt(*found, path.substr(dot + 1));
}

std::string textAt(const Json& object, std::string_view path) {
    const Json& value = valueAt(object, path);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string textIn(std::string_view document, std::string_view path) {
    std::size_t at = skipSpace(document, 0);
    // For "u1.uid" the first round moves to the value of u1 and the second to the value of uid
    // inside it. A failed step leaves NOWHERE, which the size check below catches as well.
    for (std::string_view rest = path; at != NOWHERE;) {
        const auto dot = rest.find('.');
        at = findMember(document, at, rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (at >= document.size() || document[at] != '"') return {};
    const std::size_t end = skipString(document, at);
    if (end == NOWHERE) return {};
    // Only the quoted piece is parsed, to resolve its escapes; a bad escape gives a discarded
    // value and so an empty text.
    const Json value = Json::parse(document.substr(at, end - at), nullptr, /*allow_exceptions=*/false);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A value of another type, such as a number, is refused just like a missing one.
std::string requireText(const Json& object, std::string_view path) {
    std::string text = textAt(object, path);
    if (text.empty()) throw Refusal(Status::BadRequest, fmt::format("{} must be a text that is not empty", path));
    return text;
}

std::optional<double> toNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;

    const auto& text = value.get_ref<const std::string&>();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be the number: "12" passes, while "12x", " 12" and the empty text do
    // not. "inf" and "nan" are readable to from_chars, so they are turned away here.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace brackmoor::server
