/*
 * Parses script text into lines of words and options, and gives readers checked access to them.
 * Each line carries its place in the file, so a reader that meets a bad value can report it
 * through fail, which throws and ends the reading.
 */
#include "bake/sound/Script.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "bake/core/BakeError.h"

namespace brackmoor::bake {

void Line::fail(const std::string& problem) const {
    throw BakeError(place, problem);
}

// Without this check a misspelt option would go unnoticed, because getNumber would return its
// fallback.
void Line::allowOptions(std::initializer_list<std::string_view> names) const {
    for (const auto& [name, value] : options) {
        if (std::ranges::find(names, name) == names.end()) fail(fmt::format("there is no option \"{}\" here", name));
    }
}

const std::string& Line::getWord(std::size_t index) const {
    if (index >= words.size()) fail("a word is missing");
    return words[index];
}

std::optional<std::string> Line::findOption(std::string_view name) const {
    const auto option = options.find(name);
    return option == options.end() ? std::nullopt : std::optional(option->second);
}

double Line::getNumber(std::string_view name, double fallback) const {
    const auto text = findOption(name);
    // The fallback covers a missing option only; one that is present but malformed fails.
    return text ? toNumber(*text) : fallback;
}

double Line::toNumber(std::string_view text) const {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // The whole text must be used up, so "4x" fails and so does an empty text.
    if (error != std::errc{} || end != text.end()) fail(fmt::format("\"{}\" is not a number", text));
    return number;
}

std::vector<Line> parseScript(const std::string& file, const std::string& text) {
    std::vector<Line> lines;
    int number = 0;
    for (const auto& raw : split(text, '\n')) {
        // Counted before empty lines are skipped, so places match the file.
        Line line{.place = fmt::format("{}:{}", file, ++number)};
        // Without a ';' the whole line is kept. Runs of spaces give empty pieces, dropped below.
        for (const auto& word : split(raw.substr(0, raw.find(';')), ' ')) {
            if (const auto equals = word.find('='); equals != std::string::npos) {
                // If an option is repeated, the last value wins.
                line.options[word.substr(0, equals)] = word.substr(equals + 1);
            } else if (!word.empty()) {
                line.words.push_back(word);
            }
        }
        if (line.words.empty() && line.options.empty()) continue;
        // There is a single level of nesting: however deep the indent, the line joins the last
        // unindented one.
        const bool isIndented = raw.starts_with(' ') && !lines.empty();
        (isIndented ? lines.back().body : lines).push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> split(std::string_view text, char separator) {
    // Starts with one piece, so even an empty text returns one, and callers may use front()
    // unchecked.
    std::vector<std::string> pieces(1);
    for (const char letter : text) {
        if (letter == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += letter;
        }
    }
    return pieces;
}

}  // namespace brackmoor::bake
