#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bake/core/Files.h"
#include "bake/core/Target.h"

namespace brackmoor::bake {

struct BakeOptions {
    fs::path root;  // holds art/ and data/
    fs::path cache;
    Target target{};
    int jobs = 1;
};

/// Turns art/ and data/ into what the game loads. Faults in the sources are thrown as BakeError.
class Baker {
public:
    Baker(BakeOptions options, std::ostream& log) : mOptions(std::move(options)), mLog(log) {}

    /// Brings the whole tree in that folder up to date.
    void bake(const fs::path& folder) const;

    /// Updates just the pictures that match, and leaves the rest of the tree alone.
    void bakePictures(const fs::path& folder, const std::vector<std::string>& patterns) const;

    /// Draws the pictures that match on one page, none larger than `longestSide` pixels.
    void drawSheet(const fs::path& file, const std::vector<std::string>& patterns, int longestSide) const;

private:
    BakeOptions mOptions;
    std::ostream& mLog;
};

}  // namespace brackmoor::bake
