#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "bake/core/Files.h"

namespace brackmoor::bake {

/// The hash of everything that a result was made from, in hexadecimal.
using Key = std::string;

Key makeKey(std::initializer_list<std::string_view> ingredients);

/// Results of earlier work, by key. Entries never change and appear whole, so any number of checkouts, device
/// classes and running bakers can share one folder. It is safe to delete between bakes.
class Cache {
public:
    explicit Cache(fs::path folder) : mFolder(std::move(folder)) {}

    fs::path locate(const Key& key) const { return mFolder / key.substr(0, 2) / key; }
    bool has(const Key& key) const { return fs::exists(locate(key)); }
    std::string read(const Key& key) const { return readFile(locate(key)); }
    void store(const Key& key, std::string_view content) const;

    /// Stores content under its own hash.
    Key keep(std::string_view content) const;

private:
    fs::path mFolder;
};

}  // namespace brackmoor::bake
