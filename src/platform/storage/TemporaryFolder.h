/*
 * Makes a uniquely named folder under the system's temporary directory and ties its life to the
 * object's.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Error.h"

namespace brackmoor {

/// An empty folder that is removed with all that it holds when this goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string name = std::filesystem::temp_directory_path() / "brackmoor-XXXXXX";
        // `mkdtemp` replaces the X's in `name` itself, so the path is taken from it only
        // afterwards.
        if (!mkdtemp(name.data())) fail("Cannot make a temporary folder");
        mPath = name;
    }
    // Two copies would each remove the same folder, the first while the other still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // An exception must not leave a destructor, so a failed removal goes unreported.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    const std::filesystem::path& getPath() const { return mPath; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return mPath / name; }

private:
    std::filesystem::path mPath;
};

}  // namespace brackmoor
