/*
 * Reads, writes and lists files for the baker, and turns a stream that fails into a BakeError
 * naming the file.
 */
#include "bake/core/Files.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <unistd.h>

#include "bake/core/BakeError.h"

namespace brackmoor::bake {

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw BakeError(file, "cannot be read");
    std::string content(fs::file_size(file), '\0');
    if (!stream.read(content.data(), std::ssize(content))) throw BakeError(file, "cannot be read");
    return content;
}

void writeFile(const fs::path& file, std::string_view content) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    const auto temporary = temporaryBeside(file);
    std::ofstream stream(temporary, std::ios::binary);
    stream.write(content.data(), std::ssize(content));
    // Closing flushes what is still buffered, so the test after it also catches a disk that fills
    // up at the very end. Only a complete file gets as far as the rename.
    stream.close();
    if (!stream) throw BakeError(file, "cannot be written");
    fs::rename(temporary, file);
}

fs::path temporaryBeside(const fs::path& file) {
    static std::atomic<int> serial;
    // The process id keeps processes apart and the serial keeps threads apart, as in
    // ".4711-0.part". In the same folder, a rename can replace the file in one step.
    return file.parent_path() / fmt::format(".{}-{}.part", getpid(), serial++);
}

std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().native().ends_with(extension)) files.push_back(entry.path());
    }
    // A directory is walked in no specified order. Sorted, the joined texts come out alike in
    // every run and keep their cache key.
    std::ranges::sort(files);
    return files;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = fs::temp_directory_path() / "brackmoor-bake-XXXXXX";
    if (!mkdtemp(pattern.data())) throw BakeError(pattern, "cannot be made");
    mPath = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // This overload reports a failed removal in the error code. An exception leaving a destructor
    // would end the program.
    fs::remove_all(mPath, ignored);
}

}  // namespace brackmoor::bake
