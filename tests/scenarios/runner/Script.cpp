/*
 * Cuts a scenario file into lines of words and keeps those that one scenario needs. Line drops
 * comments and empty words and hands out the rest from the left. readScript uses it to spot the
 * headings, and the lines it keeps are later taken apart in the same way.
 */
#include "scenarios/runner/Script.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor::scenario {

// The description keeps a trailing comment, while the words stop at the first #.
Line::Line(std::string_view text, int number) : mDescription(fmt::format("line {}: {}", number, trim(text))) {
    mWords = split(trim(text.substr(0, text.find('#'))), ' ');
    for (auto& word : mWords) {
        if (word.ends_with(':')) word.pop_back();
    }
    // This follows the loop because a lone colon leaves an empty word. takeRest relies on there
    // being none, as it passes an empty separator that must not match.
    std::erase(mWords, "");
}

std::string Line::take() {
    if (isEmpty()) fail("The line ends too soon");
    std::string word = peek();
    mWords.erase(mWords.begin());
    return word;
}

double Line::takeNumber() {
    const std::string word = take();
    const auto number = parseReal(word);
    if (!number) fail("Not a number: " + word);
    return *number;
}

bool Line::takeIf(std::string_view word) {
    if (peek() != word) return false;
    take();
    return true;
}

Words Line::takeUntil(std::string_view separator) {
    Words taken;
    while (!isEmpty() && !takeIf(separator)) taken.push_back(take());
    return taken;
}

Script readScript(const std::filesystem::path& file, std::string_view numberOrTitle) {
    Script script;
    int lineNumber = 0;
    int scenarios = 0;
    bool found = false;
    for (const std::string& text : split(readFile(file), '\n')) {
        Line line(text, ++lineNumber);
        if (line.takeIf("scenario")) {
            // Lines before the first heading are kept for whichever scenario is wanted; the
            // heading after the wanted one ends the reading.
            if (found) break;
            ++scenarios;
            found = parseInteger(numberOrTitle) == scenarios || join(line.takeRest(), " ").starts_with(numberOrTitle);
        } else if (!line.isEmpty() && (found || scenarios == 0)) {
            script.lines.push_back(line);
        }
    }
    if (!found) fail(fmt::format("There is no scenario \"{}\"", numberOrTitle));
    return script;
}

// Splits at the first equals sign, so a=b=c gives a the value b=c. Of a repeated key, the last
// counts.
Attributes extractAttributes(Words& words) {
    Attributes attributes;
    for (const std::string& word : words) {
        const auto equals = word.find('=');
        if (equals != std::string::npos) attributes[word.substr(0, equals)] = word.substr(equals + 1);
    }
    std::erase_if(words, [](const std::string& word) { return contains(word, "="); });
    return attributes;
}

bool isStats(std::string_view word) {
    const auto numbers = split(word, '/');
    return numbers.size() == 2 && parseInteger(numbers[0]) && parseInteger(numbers[1]);
}

}  // namespace brackmoor::scenario
