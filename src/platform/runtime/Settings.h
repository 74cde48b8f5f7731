#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace brackmoor {

/// The keys, secrets and addresses of a build: `name = value` lines, with `#` starting a comment line.
/// An environment variable overrides a line: BRACKMOOR_API_KEY stands for `api_key`. Values are never traced.
class Settings {
public:
    /// Throws when the file cannot be read or a line is malformed.
    static Settings load(const std::filesystem::path& file);

    /// Empty when there is no such setting.
    std::string get(std::string_view name) const;
    void set(std::string_view name, std::string value);

private:
    std::map<std::string, std::string, std::less<>> mValues;
};

}  // namespace brackmoor
