#pragma once

#include <filesystem>
#include <memory>

struct zip;

namespace brackmoor {

/// A zip file, unpacked one entry at a time so that the caller can show progress. Every failure throws.
class ZipArchive {
public:
    explicit ZipArchive(const std::filesystem::path& file);

    int getNumEntries() const;

    /// Writes the entry under `folder`. An entry whose name leads outside that folder is refused.
    void extract(int index, const std::filesystem::path& folder) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> mArchive;
};

}  // namespace brackmoor
