#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/Device.h"
#include "platform/runtime/Settings.h"

namespace brackmoor {

struct Options;

/// All that the runtime knows of the machine, handed to it at start.
struct Environment {
    Device device;
    std::filesystem::path applicationFolder;  ///< the baked assets
    std::filesystem::path storageFolder;      ///< the player's own files
    bool storageWritable = true;              ///< false: the game is played without saving anything there
    Settings settings;
    std::string link;      ///< the link that opened the game, if one did
    bool offline = false;  ///< every request fails without touching the network

    /// For the driver and tests: a load or a request is answered on the next frame however long it really takes, and
    /// a picture is decoded only if it is drawn.
    bool lockstep = false;

    /// Hands an address to the system's browser.
    std::function<void(const std::string&)> openAddress;

    /// Fills in what the options leave open from the machine: the locale, the data folder, and the settings and the
    /// assets beside the program. Throws when the settings or the assets are unusable; a storage folder that cannot be
    /// written to is only marked so.
    static Environment discover(const Options& options);

    /// The user's own folder for this game, which is the default storage folder.
    static std::filesystem::path getDataFolder();
};

}  // namespace brackmoor
