/*
 * Reads a zip file through libzip, with the archive and each opened entry owned by pointers that
 * release them when an error is thrown as well. Extracting checks the entry's name before it
 * creates or unpacks anything, and a file's content is gathered in memory whole before it is
 * written.
 */
#include "platform/assets/ZipArchive.h"

#include <array>

#include <fmt/format.h>
#include <zip.h>

#include "platform/core/Error.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

std::string readEntry(zip* archive, zip_uint64_t index) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) fail(fmt::format("Cannot unpack entry {}: {}", index, zip_strerror(archive)));

    std::string content;
    std::array<char, 16 * 1024> block{};
    // The count is 0 at the end of the entry and negative on failure, so a failure enters the loop
    // and is caught there.
    while (const auto count = zip_fread(entry.get(), block.data(), block.size())) {
        if (count < 0) fail(fmt::format("Cannot unpack entry {}: {}", index, zip_file_strerror(entry.get())));
        content.append(block.data(), static_cast<std::size_t>(count));
    }
    return content;
}

}  // namespace

// The archive is opened to be read, so it is released by discarding, which writes nothing back.
ZipArchive::ZipArchive(const std::filesystem::path& file)
    : mArchive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard) {
    if (!mArchive) fail(fmt::format("{} is not a readable zip file", file.string()));
}

int ZipArchive::getNumEntries() const {
    return static_cast<int>(zip_get_num_entries(mArchive.get(), 0));
}

void ZipArchive::extract(int index, const std::filesystem::path& folder) const {
    const auto entry = static_cast<zip_uint64_t>(index);
    const char* name = zip_get_name(mArchive.get(), entry, 0);
    if (!name) fail(fmt::format("Cannot unpack entry {}: {}", index, zip_strerror(mArchive.get())));

    // Normalising comes before the test, so that inner steps up are resolved: "a/../b" becomes "b"
    // and is written, while "a/../../b" becomes "../b" and is refused.
    const auto path = std::filesystem::path(name).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..")
        fail(fmt::format("The entry '{}' leads outside its folder", name));

    if (std::string_view(name).ends_with('/'))
        std::filesystem::create_directories(folder / path);
    else
        writeFile(folder / path, readEntry(mArchive.get(), entry));
}

}  // namespace brackmoor
