#pragma once

#include <span>
#include <string>
#include <vector>

#include "bake/pictures/ArtSources.h"
#include "bake/pictures/Packing.h"

namespace brackmoor::bake {

/// One row of a PICTURES table, sized for the target.
struct Picture {
    const ArtModule* module;
    std::string name;
    std::string folder;
    std::string format;  // "png" or "jpg"
    std::string atlas;   // empty for a file of its own
    bool isAtlasNamed;   // the game loads the atlas by name, so it cannot spill onto more pages
    Size units;
    Size pixels;

    /// Whether a shell pattern such as "card_p*" fits its name, its folder or its module's name.
    bool matches(std::span<const std::string> patterns) const;
};

/// Has the art modules draw, and turns their drawings into image files in the cache. A module runs only when its
/// fingerprint is new, and a drawing is rendered only when its SVG text is.
class Studio {
public:
    /// Reads every module's tables and claims their names.
    explicit Studio(Workshop& workshop);

    const std::vector<Picture>& getPictures() const { return mPictures; }

    /// Makes sure that `getImage` can answer for these.
    void render(std::span<const Picture> pictures) const;
    Key getImage(const Picture& picture) const;

    void bakeModels() const;

private:
    void readTables(const ArtModule& module);
    void draw(std::span<const Picture* const> batch) const;
    void rasterise(const Picture& picture, const Key& image) const;

    Workshop& mWorkshop;
    std::vector<ArtModule> mModules;
    std::vector<Picture> mPictures;
    std::vector<std::pair<const ArtModule*, std::string>> mModels;
};

}  // namespace brackmoor::bake
