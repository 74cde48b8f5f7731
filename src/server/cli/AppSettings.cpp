/*
 * Collects the application's keys, looking up each setting first in the environment and then in
 * the settings file.
 */
#include "server/cli/AppSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace brackmoor::server {
namespace {

std::filesystem::path settingsFile() {
    if (const char* named = std::getenv("BRACKMOOR_SETTINGS")) return named;
    // Relative to the program itself, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../settings.conf";
}

std::string readSetting(const std::string& name) {
    std::string variable = "BRACKMOOR_" + name;
    std::ranges::transform(variable, variable.begin(), [](unsigned char c) { return std::toupper(c); });
    // A variable that is set but empty also wins over the file.
    if (const char* overriding = std::getenv(variable.c_str())) return overriding;

    std::ifstream file(settingsFile());
    for (std::string line; std::getline(file, line);) {
        std::erase_if(line, [](unsigned char c) { return std::isspace(c); });
        // Spaces are gone by now, so "api_key = abc" yields "abc". The equals sign keeps api_key
        // from matching api_key_development.
        if (line.starts_with(name + '=')) return line.substr(name.size() + 1);
    }
    return {};
}

}  // namespace

AppKeys loadAppKeys() {
    AppKeys keys{{readSetting("api_key"), readSetting("api_key_development")}, readSetting("secret_key")};
    // Either API key is enough, but the secret is required.
    std::erase(keys.apiKeys, "");
    if (keys.apiKeys.empty() || keys.secret.empty()) {
        throw std::runtime_error("api_key or secret_key is missing from " + settingsFile().string());
    }
    return keys;
}

}  // namespace brackmoor::server
