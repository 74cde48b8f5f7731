/*
 * Keeps the plan in two maps, one of names for finding clashes and missing assets, one of paths
 * for the disk. `claim` and `add` fill them independently, so a path can be planned without its
 * name being taken. `install` copies from the cache what differs from the second map, and
 * `removeStrays` deletes what that map does not list.
 */
#include "bake/core/AssetTree.h"

#include <fmt/format.h>

#include "bake/core/BakeError.h"

namespace brackmoor::bake {
namespace {

// Marks a folder as the baker's own, so that a mistyped --output never has its files removed as strays.
constexpr std::string_view MARKER = ".baked";

// An installed file carries the time of its cache entry, which tells the two apart without reading either.
bool isCopyOf(const fs::path& installed, const fs::path& cached) {
    return fs::exists(installed) && fs::last_write_time(installed) == fs::last_write_time(cached) &&
           fs::file_size(installed) == fs::file_size(cached);
}

void copyWhole(const fs::path& cached, const fs::path& installed) {
    fs::create_directories(installed.parent_path());
    const auto temporary = temporaryBeside(installed);
    fs::copy_file(cached, temporary, fs::copy_options::overwrite_existing);
    // Set before the rename, so the file never appears under its final name with another time.
    // With another time, `isCopyOf` would have the next install copy it again.
    fs::last_write_time(temporary, fs::last_write_time(cached));
    fs::rename(temporary, installed);
}

void takeOver(const fs::path& folder) {
    if (fs::exists(folder / MARKER)) return;
    // A missing or empty folder gets the marker, a marked one has already passed, and one with
    // other files is refused before anything is written to it.
    if (!listFiles(folder, "").empty()) throw BakeError(folder, "holds files that are not from a bake");
    writeFile(folder / MARKER, "");
}

}  // namespace

void AssetTree::claim(AssetKind kind, const std::string& name, const std::string& sourceFile) {
    const auto [entry, isNew] = mSourceOfName.try_emplace({kind, name}, sourceFile);
    if (!isNew) throw BakeError(sourceFile, fmt::format("the name \"{}\" is already used in {}", name, entry->second));
}

bool AssetTree::has(AssetKind kind, const std::string& name) const {
    return mSourceOfName.contains({kind, name});
}

bool AssetTree::hasPrefixed(AssetKind kind, const std::string& prefix) const {
    // Keys are ordered by kind, then name, so if any name has the prefix, the first entry not
    // below it does. With "run_01" and "sun" in the map, "run_" lands on "run_01" and is found,
    // while "rz" lands on "sun" and is not.
    const auto entry = mSourceOfName.lower_bound({kind, prefix});
    return entry != mSourceOfName.end() && entry->first.first == kind && entry->first.second.starts_with(prefix);
}

int AssetTree::install(const Cache& cache, const fs::path& folder) const {
    takeOver(folder);
    int written = 0;
    for (const auto& [path, content] : mFiles) {
        if (isCopyOf(folder / path, cache.locate(content))) continue;
        copyWhole(cache.locate(content), folder / path);
        ++written;
    }
    return written;
}

void AssetTree::removeStrays(const fs::path& folder) const {
    for (const auto& file : listFiles(folder, "")) {
        const std::string path = file.lexically_relative(folder);
        // Without the exception the marker would go too, and the next install would refuse the
        // folder. Paths must be planned in the form that comes out here, without doubled slashes.
        if (path != MARKER && !mFiles.contains(path)) fs::remove(file);
    }
}

}  // namespace brackmoor::bake
