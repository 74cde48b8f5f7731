#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor::bake {

/// A line of a score or of a list of sounds: words and name=value options. Indented lines belong to the one above.
struct Line {
    std::string place;  // "art/music/victory.score:12"
    std::vector<std::string> words;
    std::map<std::string, std::string, std::less<>> options;
    std::vector<Line> body;

    [[noreturn]] void fail(const std::string& problem) const;
    void allowOptions(std::initializer_list<std::string_view> names) const;

    const std::string& getWord(std::size_t index) const;
    std::optional<std::string> findOption(std::string_view name) const;
    double getNumber(std::string_view name, double fallback) const;
    double toNumber(std::string_view text) const;
};

/// Comments run from a ';' to the end of the line.
std::vector<Line> parseScript(const std::string& file, const std::string& text);

std::vector<std::string> split(std::string_view text, char separator);

}  // namespace brackmoor::bake
