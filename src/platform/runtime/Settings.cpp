/*
 * Reads `name = value` lines into a map, letting the environment replace each value as its line is
 * read. Only names that the file contains are looked up there, so a variable by itself adds no
 * setting.
 */
#include "platform/runtime/Settings.h"

#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"

namespace brackmoor {

Settings Settings::load(const std::filesystem::path& file) {
    Settings settings;
    std::istringstream lines(readFile(file));
    int lineNumber = 0;
    for (std::string text; std::getline(lines, text);) {
        ++lineNumber;
        const auto line = trim(text);
        if (line.empty() || line.starts_with('#')) continue;
        // The first `=` divides the line, so `a = b=c` sets `a` to `b=c`. One in first place would
        // leave the name empty.
        const auto equals = line.find('=');
        if (equals == 0 || equals == std::string::npos)
            fail(fmt::format("{}, line {}: expected 'name = value'", file.string(), lineNumber));
        const auto name = trim(line.substr(0, equals));
        // A variable that is set but empty still overrides. Of two lines with the same name the
        // later one counts.
        const char* overriding = std::getenv(("BRACKMOOR_" + toUpperCase(name)).c_str());
        settings.set(name, std::string(overriding ? overriding : trim(line.substr(equals + 1))));
    }
    return settings;
}

std::string Settings::get(std::string_view name) const {
    const auto found = mValues.find(name);
    return found == mValues.end() ? std::string() : found->second;
}

void Settings::set(std::string_view name, std::string value) {
    mValues[std::string(name)] = std::move(value);
}

}  // namespace brackmoor
