#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/Device.h"

namespace CLI {
class App;
}

namespace brackmoor {

/// What the command line asks for.
struct Options {
    DeviceClass device = DeviceClass::IPAD;
    std::optional<double> scale;    ///< none: the largest that fits the display
    std::string language;           ///< empty: the locale's
    std::filesystem::path storage;  ///< empty: the user's data folder
    std::string server;             ///< the backend's address; empty: the one in the settings
    bool offline = false;
    bool fullscreen = false;
    std::string link;  ///< opens the game as if this link had been followed

    /// Makes `commandLine` fill in these options when it parses.
    void describe(CLI::App& commandLine);
};

/// Parses the arguments. Answers an exit code when the program has nothing more to do: help or the version was printed,
/// or one line about a bad option.
std::optional<int> parseCommandLine(CLI::App& commandLine, int argc, const char* const* argv);

}  // namespace brackmoor
