/*
 * Collects what the runtime needs to know from the options, the environment variables and the
 * files beside the program. An option given by the player goes before a variable, and a variable
 * before the built-in default. The device is settled first, because the asset folder is named
 * after it. Missing assets stop the start, while storage that cannot be written to is only
 * recorded.
 */
#include "platform/runtime/Environment.h"

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/backend/ProfileFolder.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Options.h"

namespace brackmoor {
namespace fs = std::filesystem;
namespace {

// An unset variable and an empty one look the same to the callers, which fall back in both cases.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The build folder: the programs lie in its bin/, beside assets/ and the settings.
fs::path findInstallFolder() {
    // The link names the running program itself, whatever the working folder: from
    // game/bin/program the two steps up lead to game.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string chooseLanguage(const Options& options) {
    // The first of these that is not empty decides alone: with LC_ALL set to "C" the game is in
    // English even if LANG names German.
    for (const auto& locale : {options.language, variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")}) {
        if (locale.empty()) continue;
        // "de_DE.UTF-8" is cut to "de", and "C.UTF-8" to "c", which is too short and becomes "en".
        const auto code = toLowerCase(locale.substr(0, locale.find_first_of("_-.@")));
        return code.size() == 2 ? code : "en";  // "C" and "POSIX" name no language
    }
    return "en";
}

fs::path findAssets(const Device& device) {
    auto folder = findInstallFolder() / "assets" / fmt::format("{}-{}", device.getName(), device.scale);
    if (!fs::is_directory(folder))
        fail(fmt::format("There are no assets in {}: start the game with ./play, which bakes them", folder.string()));
    return folder;
}

fs::path chooseStorage(const Options& options) {
    const auto folder = options.storage.empty() ? Environment::getDataFolder() : fs::absolute(options.storage);
    return options.server.empty() ? folder : profileFolderFor(folder, options.server);
}

// A folder that cannot be written to is no reason not to play: the game tells the player and saves nothing.
bool prepareStorage(const fs::path& folder) {
    std::error_code error;
    // With an error code passed in, a failure is reported there and not thrown; a folder that
    // already exists is no error.
    fs::create_directories(folder, error);
    // An existing folder may still be read-only, so it is tested as well.
    if (!error && access(folder.c_str(), W_OK) == 0) return true;
    trace(fmt::format("Cannot write to the storage folder {}: {}", folder.string(),
                      error ? error.message() : std::strerror(errno)));
    return false;
}

Settings loadSettings(const Options& options) {
    const fs::path chosen = variable("BRACKMOOR_SETTINGS");
    auto settings = Settings::load(chosen.empty() ? findInstallFolder() / "settings.conf" : chosen);
    // A server from the options replaces the address in the settings file, without its closing
    // slashes: in "host//" the last other character is at 3, so four are kept.
    if (!options.server.empty())
        settings.set("api_address", options.server.substr(0, options.server.find_last_not_of('/') + 1));
    return settings;
}

}  // namespace

fs::path Environment::getDataFolder() {
    const fs::path dataHome = variable("XDG_DATA_HOME");
    return (dataHome.empty() ? fs::path(variable("HOME")) / ".local/share" : dataHome) / "brackmoor";
}

Environment Environment::discover(const Options& options) {
    Environment environment;
    // The scale falls back to 1 when the caller has settled none.
    environment.device = {options.device, options.scale.value_or(1), chooseLanguage(options)};
    environment.applicationFolder = findAssets(environment.device);
    environment.settings = loadSettings(options);
    environment.storageFolder = chooseStorage(options);
    environment.storageWritable = prepareStorage(environment.storageFolder);
    environment.link = options.link;
    environment.offline = options.offline;
    return environment;
}

}  // namespace brackmoor
