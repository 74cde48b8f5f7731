#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file);

/// Readers, and a bake that is interrupted, see the old file or the whole new one. Makes missing folders.
void writeFile(const fs::path& file, std::string_view content);

/// A hidden name beside the file that no other thread or process uses.
fs::path temporaryBeside(const fs::path& file);

/// The files with that extension in or below the folder, sorted. A missing folder has none.
std::vector<fs::path> listFiles(const fs::path& folder, std::string_view extension);

/// A folder of its own in the system's temporary folder, removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const fs::path& getPath() const { return mPath; }

private:
    fs::path mPath;
};

}  // namespace brackmoor::bake
