#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brackmoor {

/// The whole file. Throws when it cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Makes or replaces the file, for its owner's eyes only, through a temporary one: it is never seen half written.
/// Missing folders are made. Throws on failure.
void writeFile(const std::filesystem::path& file, std::string_view content);

/// The files and folders in a folder, in name order and without hidden ones; none when it does not exist.
std::vector<std::filesystem::path> listFolder(const std::filesystem::path& folder);

/// Likewise every file at any depth. Given a file, answers that file.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& fileOrFolder);

}  // namespace brackmoor
