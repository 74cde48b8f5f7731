#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor::scenario {

using Words = std::vector<std::string>;
using Attributes = std::map<std::string, std::string>;

/// One line of a battle file, whose words are taken from the left. A colon that ends a word is dropped.
class Line {
public:
    Line(std::string_view text, int number);

    /// Its number and its text, for an error.
    const std::string& describe() const { return mDescription; }

    bool isEmpty() const { return mWords.empty(); }
    /// Empty at the end of the line.
    std::string peek() const { return isEmpty() ? "" : mWords.front(); }

    /// These throw when the word is missing or of the wrong kind.
    std::string take();
    double takeNumber();
    int takeInteger() { return static_cast<int>(takeNumber()); }

    bool takeIf(std::string_view word);
    /// Up to the separator, which is taken too, or else all that is left.
    Words takeUntil(std::string_view separator);
    Words takeRest() { return takeUntil(""); }

private:
    std::string mDescription;
    Words mWords;
};

struct Script {
    /// What the whole file shares, then the scenario's own lines.
    std::vector<Line> lines;
};

/// The scenario of that number, from 1, or the first whose title begins so.
Script readScript(const std::filesystem::path& file, std::string_view numberOrTitle);

/// Takes the "key=value" words out of `words`.
Attributes extractAttributes(Words& words);

/// Whether the word is a damage and a defense: "3/2".
bool isStats(std::string_view word);

}  // namespace brackmoor::scenario
