/*
 * Runs the art modules and fills the cache with what they produce. Construction caches each
 * module's tables, then reads them into pictures and models that point into `mModules`, which must
 * therefore stay unchanged. Rendering has two stages, SVG drawing and rasterising, and the second
 * can only be planned when the first is done, because an image's key depends on the SVG. Models
 * take a shorter path, from the module straight to the tree.
 */
#include "bake/pictures/Studio.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <fnmatch.h>
#include <nlohmann/json.hpp>

#include "bake/core/BakeError.h"
#include "bake/pictures/Image.h"

namespace brackmoor::bake {
namespace {

// Change it with any change to how pictures are rendered or encoded.
constexpr std::string_view RECIPE = "picture 1";

// Few enough to spread a large table over all cores, many enough to pay for starting Python.
constexpr std::size_t PICTURES_PER_RUN = 8;

Key getTablesKey(const ArtModule& module) {
    return makeKey({"tables", module.fingerprint});
}

// Serves both as the argument given to the module and as part of the key, so a changed size asks
// for a new drawing. A picture "card" of 120 by 80 units gives "card:120:80".
std::string getDrawingJob(const Picture& picture) {
    return fmt::format("{}:{}:{}", picture.name, picture.units.width, picture.units.height);
}

/// The entry under this key holds the key of the picture's SVG text.
Key getDrawingKey(const Picture& picture) {
    return makeKey({"drawing", picture.module->fingerprint, getDrawingJob(picture)});
}

// A length is a fixed part plus shares of the stage's width and height. On a stage 1280 wide, [10,
// 0.5, 0] gives 10 + 640 = 650.
int toStageUnits(const nlohmann::json& length, const DeviceClass& device) {
    const auto [units, widths, heights] = length.get<std::array<double, 3>>();
    return static_cast<int>(std::lround(units + widths * device.stageWidth + heights * device.stageHeight));
}

// Letters are taken as unsigned char because `std::isalnum` is undefined for negative values. An
// empty name fails.
bool isPlainName(std::string_view name, std::string_view punctuation) {
    return !name.empty() && std::ranges::all_of(name, [&](unsigned char letter) {
        return std::isalnum(letter) || punctuation.find(static_cast<char>(letter)) != std::string_view::npos;
    });
}

Picture readPicture(const nlohmann::json& row, const ArtModule& module, const Target& target) {
    const std::string name = row.at("name");
    const std::string folder = row.at("folder");
    const std::string stored = row.at("stored");
    std::string atlas = row.at("atlas");
    const Size units{toStageUnits(row.at("size").at(0), target.device),
                     toStageUnits(row.at("size").at(1), target.device)};

    const auto require = [&](bool isSound, std::string_view problem) {
        if (!isSound) throw BakeError(module.file, fmt::format("the picture \"{}\" {}", name, problem));
    };
    // Names end up in job strings and file paths. Neither colons nor dots pass, so a job splits
    // cleanly and a folder cannot contain "..".
    require(isPlainName(name, "_-") && isPlainName(folder, "_/"), "needs a plain name and folder");
    require(stored == "atlas" || stored == "png" || stored == "jpg", "must be stored as ATLAS, PNG or JPG");
    // Only a picture stored in an atlas may name one.
    require(atlas.empty() || (stored == "atlas" && isPlainName(atlas, "_")), "cannot go into the atlas it names");
    require(units.width > 0 && units.height > 0, "has no area");

    const bool isAtlasNamed = !atlas.empty();
    // Without a name of its own the atlas is called after the folder: "ui/cards" gives
    // "atlas_ui_cards".
    if (stored == "atlas" && !isAtlasNamed) {
        atlas = "atlas_" + folder;
        std::ranges::replace(atlas, '/', '_');
    }
    const Size pixels{target.toPixels(units.width), target.toPixels(units.height)};
    return {&module, name, folder, stored == "jpg" ? "jpg" : "png", atlas, isAtlasNamed, units, pixels};
}

}  // namespace

bool Picture::matches(std::span<const std::string> patterns) const {
    return std::ranges::any_of(patterns, [this](const std::string& pattern) {
        const auto fits = [&](const std::string& text) { return fnmatch(pattern.c_str(), text.c_str(), 0) == 0; };
        return fits(name) || fits(folder) || fits(module->name);
    });
}

Studio::Studio(Workshop& workshop) : mWorkshop(workshop), mModules(findArtModules(workshop)) {
    Jobs jobs;
    for (const ArtModule& module : mModules) {
        if (workshop.cache.has(getTablesKey(module))) continue;
        jobs.emplace_back(
            [&] { workshop.cache.store(getTablesKey(module), runArtModule(workshop, module, "describe")); });
    }
    // Has to finish before the next loop, which reads these entries back from the cache. Reading
    // in module order also keeps the order of `mPictures` steady.
    workshop.workers.run("reading tables", jobs);
    for (const ArtModule& module : mModules) blame(module.file, [&] { readTables(module); });
}

void Studio::readTables(const ArtModule& module) {
    const auto tables = nlohmann::json::parse(mWorkshop.cache.read(getTablesKey(module)));
    for (const auto& row : tables.at("pictures")) {
        mPictures.push_back(readPicture(row, module, mWorkshop.target));
        mWorkshop.tree.claim(AssetKind::PICTURE, mPictures.back().name, module.file);
    }
    for (const auto& name : tables.at("models")) {
        mModels.emplace_back(&module, name);
        mWorkshop.tree.claim(AssetKind::MODEL, name, module.file);
    }
}

void Studio::render(std::span<const Picture> pictures) const {
    std::vector<std::vector<const Picture*>> batches;
    for (const Picture& picture : pictures) {
        if (mWorkshop.cache.has(getDrawingKey(picture))) continue;
        // Only neighbours from one module share a batch, as a run serves a single module. Twenty
        // missing pictures in a row make batches of 8, 8 and 4.
        const bool fitsLastBatch = !batches.empty() && batches.back().size() < PICTURES_PER_RUN &&
                                   batches.back().front()->module == picture.module;
        (fitsLastBatch ? batches.back() : batches.emplace_back()).push_back(&picture);
    }
    Jobs drawings;
    // The jobs refer to elements of `batches`, which must not grow from here on.
    for (const auto& batch : batches) drawings.emplace_back([&] { draw(batch); });
    // The drawings must be in the cache before the loop below, since `getImage` reads them to
    // build its keys.
    mWorkshop.workers.run("drawing", drawings);

    Jobs renderings;
    std::set<Key> planned;
    for (const Picture& picture : pictures) {
        const auto image = getImage(picture);
        // Pictures with the same SVG, size and format share a key, and `planned` keeps them from
        // being rendered twice in one run.
        if (mWorkshop.cache.has(image) || !planned.insert(image).second) continue;
        renderings.emplace_back([this, &picture, image] {
            blame(picture.module->file + ": " + picture.name, [&] { rasterise(picture, image); });
        });
    }
    mWorkshop.workers.run("rendering", renderings);
}

// Built from the SVG's key rather than the module's fingerprint, so an edited module that draws
// the same SVG as before leads to the image already cached. The drawing entry must exist.
Key Studio::getImage(const Picture& picture) const {
    const auto size = fmt::format("{}x{}", picture.pixels.width, picture.pixels.height);
    return makeKey({RECIPE, mWorkshop.cache.read(getDrawingKey(picture)), size, picture.format});
}

void Studio::draw(std::span<const Picture* const> batch) const {
    const ScratchFolder scratch;
    std::vector<std::string> arguments{scratch.getPath()};
    for (const Picture* picture : batch) arguments.push_back(getDrawingJob(*picture));
    runArtModule(mWorkshop, *batch.front()->module, "draw", arguments);

    // The module writes its results to files numbered like the jobs, so the i-th file belongs to
    // the i-th picture of the batch.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const auto svg = mWorkshop.cache.keep(readFile(scratch.getPath() / std::to_string(i)));
        // Stored after the text itself, so that the entry does not point to an SVG yet to be kept.
        mWorkshop.cache.store(getDrawingKey(*batch[i]), svg);
    }
}

void Studio::rasterise(const Picture& picture, const Key& image) const {
    const Cache& cache = mWorkshop.cache;
    // Two steps: the drawing entry yields the SVG's key, and that key yields the text.
    const auto svg = cache.read(cache.read(getDrawingKey(picture)));
    const auto pixels = Image::fromSvg(svg, picture.pixels.width, picture.pixels.height);
    cache.store(image, picture.format == "jpg" ? pixels.toJpg() : pixels.toPng());
}

void Studio::bakeModels() const {
    Jobs jobs;
    for (const auto& [module, name] : mModels) {
        const auto key = makeKey({"model", module->fingerprint, name});
        // Added even when the model is cached, since the tree needs the file whether or not a job
        // has to make it.
        mWorkshop.tree.add(fmt::format("3D/models/obj/{}.obj", name), key);
        if (mWorkshop.cache.has(key)) continue;
        jobs.emplace_back([this, key, module = module, name = name] {
            const ScratchFolder scratch;
            runArtModule(mWorkshop, *module, "draw", {scratch.getPath(), name});
            // Each run asks for one model, so its result is the file numbered 0.
            mWorkshop.cache.store(key, readFile(scratch.getPath() / "0"));
        });
    }
    mWorkshop.workers.run("modelling", jobs);
}

}  // namespace brackmoor::bake
