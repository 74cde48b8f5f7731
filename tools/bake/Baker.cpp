/*
 * Runs the steps of a bake over one workshop, which is opened anew for each call and dropped at
 * its end. The steps plan their results in the workshop's tree, and `install` then brings the
 * output folder in line with that plan. A step that throws ends the call, so the order of the
 * steps decides what has been done by then. `drawSheet` installs nothing and writes a single file.
 */
#include "bake/Baker.h"

#include <ostream>

#include <fmt/format.h>

#include "bake/core/BakeError.h"
#include "bake/data/GameData.h"
#include "bake/data/References.h"
#include "bake/fonts/Fonts.h"
#include "bake/pictures/ContactSheet.h"
#include "bake/pictures/Textures.h"
#include "bake/pictures/UnpackedPictures.h"
#include "bake/sound/Sounds.h"

namespace brackmoor::bake {
namespace {

Workshop openWorkshop(const BakeOptions& options, std::ostream& log) {
    if (!fs::is_directory(options.root / "art")) throw BakeError(options.root, "has no art/ folder");
    return {options.root, options.target, Cache(options.cache), Workers(options.jobs, log)};
}

void checkReferences(const Workshop& workshop) {
    // The loop never gets past its first entry: the first file with missing names is thrown, with
    // all of that file's names in one message.
    for (const auto& [file, names] : findMissingAssets(workshop)) {
        throw BakeError(file, fmt::format("names what nobody has made: {}", fmt::join(names, " ")));
    }
}

void install(const Workshop& workshop, const fs::path& folder, std::ostream& log) {
    const int written = workshop.tree.install(workshop.cache, folder);
    log << fmt::format("{}: {} files, {} written\n", workshop.target.getName(), workshop.tree.getFileCount(), written);
}

void requireSome(const std::vector<Picture>& pictures, const std::vector<std::string>& patterns) {
    if (pictures.empty()) throw BakeError("art", fmt::format("no picture matches {}", fmt::join(patterns, " ")));
}

}  // namespace

void Baker::bake(const fs::path& folder) const {
    Workshop workshop = openWorkshop(mOptions, mLog);
    bakeGameData(workshop);
    bakeFonts(workshop);
    bakeSounds(workshop);
    const Studio studio(workshop);
    // The check looks names up in the tree, so a name claimed only in a later step would count as
    // missing. Standing here, it ends the bake before any model or texture is baked.
    checkReferences(workshop);
    studio.bakeModels();
    bakeTextures(workshop, studio, studio.getPictures());
    bakeUnpackedPictures(workshop);
    install(workshop, folder, mLog);
    // This needs the plan of a whole tree. `bakePictures` leaves it out, since its plan lacks the
    // texts, fonts and sounds, and they would be deleted as strays.
    workshop.tree.removeStrays(folder);
}

void Baker::bakePictures(const fs::path& folder, const std::vector<std::string>& patterns) const {
    Workshop workshop = openWorkshop(mOptions, mLog);
    const Studio studio(workshop);
    const auto pictures = selectWholeFiles(studio.getPictures(), patterns);
    requireSome(pictures, patterns);
    bakeTextures(workshop, studio, pictures);
    bakeUnpackedPictures(workshop);
    install(workshop, folder, mLog);
}

void Baker::drawSheet(const fs::path& file, const std::vector<std::string>& patterns, int longestSide) const {
    Workshop workshop = openWorkshop(mOptions, mLog);
    const Studio studio(workshop);
    auto pictures = studio.getPictures();
    std::erase_if(pictures, [&](const Picture& picture) { return !picture.matches(patterns); });
    requireSome(pictures, patterns);
    writeFile(file, drawContactSheet(workshop.cache, studio, pictures, longestSide));
    mLog << fmt::format("{}: {} pictures\n", file.string(), pictures.size());
}

}  // namespace brackmoor::bake
