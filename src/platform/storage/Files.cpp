/*
 * Reads and replaces whole files, and lists folders in a stable order. Writing goes to a temporary
 * file that is flushed and then renamed over the target, so a failure at any step leaves the old
 * content in place.
 */
#include "platform/storage/Files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "platform/core/Error.h"

namespace brackmoor {
namespace fs = std::filesystem;
namespace {

bool writeToDisk(int descriptor, std::string_view content) {
    while (!content.empty()) {
        // `write` may take fewer bytes than offered: if 4 of 10 are written, the next round offers
        // the other 6.
        const auto written = write(descriptor, content.data(), content.size());
        if (written < 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(descriptor) == 0;
}

}  // namespace

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) fail(fmt::format("Cannot read {}: {}", file.string(), std::strerror(errno)));
    std::ostringstream content;
    content << stream.rdbuf();
    return std::move(content).str();
}

void writeFile(const fs::path& file, std::string_view content) {
    std::error_code ignored;  // whatever goes wrong here shows in the next step
    fs::create_directories(file.parent_path(), ignored);

    std::string temporary = file.string() + ".XXXXXX";
    // The temporary file lies beside the target because a rename cannot cross file systems.
    // `mkostemp` fills in the X's in place, so `temporary` then holds the real name.
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) fail(fmt::format("Cannot write {}: {}", file.string(), std::strerror(errno)));

    // The flush must precede the rename, or a crash could leave the new name on content that never
    // reached the disk.
    const bool done = writeToDisk(descriptor, content) && std::rename(temporary.c_str(), file.c_str()) == 0;
    // Saved at once, since `close` and `remove` may change `errno`.
    const int error = errno;
    close(descriptor);
    if (done) return;
    fs::remove(temporary, ignored);
    fail(fmt::format("Cannot write {}: {}", file.string(), std::strerror(error)));
}

std::vector<fs::path> listFolder(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing))
        if (!entry.path().filename().string().starts_with('.')) entries.push_back(entry.path());
    std::ranges::sort(entries);
    return entries;
}

std::vector<fs::path> listFiles(const fs::path& fileOrFolder) {
    std::error_code missing;
    if (fs::is_regular_file(fileOrFolder, missing)) return {fileOrFolder};
    std::vector<fs::path> files;
    // Hidden entries are skipped at each level, but the starting path itself is not tested.
    for (const auto& entry : listFolder(fileOrFolder)) std::ranges::move(listFiles(entry), std::back_inserter(files));
    return files;
}

}  // namespace brackmoor
