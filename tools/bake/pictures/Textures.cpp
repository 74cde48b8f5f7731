/*
 * Puts rendered pictures into the tree, either directly or gathered into atlas pages with an XML
 * description beside each page. Planning lays out the pages, claims their names and derives their
 * keys at once, while the costly painting is left to jobs for pages the cache lacks. Rendering has
 * to come first, because planning asks for image keys. The pictures passed in must stay in place
 * until the end, as the regions are pointers to them.
 */
#include "bake/pictures/Textures.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "bake/core/BakeError.h"
#include "bake/pictures/Image.h"

namespace brackmoor::bake {
namespace {

// Change it with any change to how a page is put together.
constexpr std::string_view RECIPE = "atlas 1";
// Turned into pixels for the target, so the pixel limit of a page follows its scale.
constexpr int LONGEST_ATLAS_SIDE = 2048;  // stage units

using Regions = std::vector<const Picture*>;

struct PlacedImage {
    Key image;
    int x;
    int y;
};

void addFile(Workshop& workshop, const std::string& folder, const std::string& file, const Key& content) {
    for (const auto& place : workshop.target.placePictures(folder))
        workshop.tree.add(fmt::format("{}/{}", place, file), content);
}

std::vector<Page> layOut(const Regions& regions, const Target& target) {
    const int longestSide = target.toPixels(LONGEST_ATLAS_SIDE);
    std::vector<Size> sizes;
    for (const Picture* region : regions) {
        // `pack` relies on each rectangle fitting with its margins. With a limit of 2048 pixels a
        // region may measure up to 2046.
        if (std::max(region->pixels.width, region->pixels.height) + 2 * PACKING_MARGIN > longestSide) {
            throw BakeError(region->module->file, fmt::format("\"{}\" is too large for an atlas", region->name));
        }
        sizes.push_back(region->pixels);
    }
    auto pages = pack(sizes, longestSide);
    // The regions must not be empty; the first one speaks for the whole atlas.
    if (const Picture& first = *regions.front(); first.isAtlasNamed && pages.size() > 1) {
        throw BakeError(first.module->file, fmt::format("the atlas \"{}\" does not fit one page", first.atlas));
    }
    return pages;
}

std::string describePage(const std::string& name, const Page& page, const Regions& regions) {
    pugi::xml_document document;
    auto atlas = document.append_child("atlas");
    atlas.append_attribute("image") = (name + ".png").c_str();
    // A placement's index counts in the order of `regions`, from which the sizes were listed. Its
    // position already skips the margin, so the region written covers the picture's own pixels
    // alone.
    for (const auto& [index, x, y] : page.placements) {
        auto region = atlas.append_child("region");
        region.append_attribute("name") = regions[index]->name.c_str();
        region.append_attribute("x") = x;
        region.append_attribute("y") = y;
        region.append_attribute("width") = regions[index]->pixels.width;
        region.append_attribute("height") = regions[index]->pixels.height;
    }
    return toText(document);
}

std::string paintPage(const Cache& cache, Size size, const std::vector<PlacedImage>& images) {
    Image page(size.width, size.height);
    for (const auto& [image, x, y] : images) page.paste(Image::decode(cache.read(image)), x, y);
    return page.toPng();
}

void planAtlas(Workshop& workshop, const Studio& studio, const Regions& regions, Jobs& jobs) {
    const Picture& first = *regions.front();
    const Cache& cache = workshop.cache;
    int number = 0;
    for (const Page& page : layOut(regions, workshop.target)) {
        // Numbers start at 1 even for a single page: "atlas_ui" becomes "atlas_ui_1". A named
        // atlas has just one page and keeps its name.
        const auto name = first.isAtlasNamed ? first.atlas : fmt::format("{}_{}", first.atlas, ++number);
        workshop.tree.claim(AssetKind::PICTURE, name, first.module->file);

        const auto description = describePage(name, page, regions);
        std::vector<PlacedImage> images;
        std::string contents;
        for (const auto& [index, x, y] : page.placements) {
            images.push_back({studio.getImage(*regions[index]), x, y});
            // The description holds names, places and sizes but no pixels. Adding the image keys
            // changes the page's key when a picture is redrawn at the same size.
            contents += images.back().image;
        }
        const auto key = makeKey({RECIPE, description, contents});
        addFile(workshop, first.folder, name + ".xml", cache.keep(description));
        addFile(workshop, first.folder, name + ".png", key);
        if (cache.has(key)) continue;
        // The size and images are copied, because the job runs after the pages of this loop are
        // gone.
        jobs.emplace_back(
            [&cache, key, size = page.size, images] { cache.store(key, paintPage(cache, size, images)); });
    }
}

}  // namespace

void bakeTextures(Workshop& workshop, const Studio& studio, std::span<const Picture> pictures) {
    studio.render(pictures);

    // Grouped by folder as well as atlas, since a page goes into the folder of its first region.
    // The map's sorted order makes planning repeatable.
    std::map<std::pair<std::string, std::string>, Regions> atlases;
    for (const Picture& picture : pictures) {
        if (picture.atlas.empty()) {
            addFile(workshop, picture.folder, picture.name + "." + picture.format, studio.getImage(picture));
        } else {
            atlases[{picture.folder, picture.atlas}].push_back(&picture);
        }
    }
    Jobs jobs;
    for (const auto& [name, regions] : atlases) planAtlas(workshop, studio, regions, jobs);
    workshop.workers.run("packing", jobs);
}

std::vector<Picture> selectWholeFiles(std::span<const Picture> pictures, std::span<const std::string> patterns) {
    std::set<std::string> atlases;
    for (const Picture& picture : pictures) {
        // A page can only be rebuilt whole, so one match among five regions brings in the other
        // four.
        if (!picture.atlas.empty() && picture.matches(patterns)) atlases.insert(picture.atlas);
    }
    std::vector<Picture> selected;
    std::ranges::copy_if(pictures, std::back_inserter(selected), [&](const Picture& picture) {
        // The empty name is not in the set, so a picture with a file of its own has to match by
        // itself.
        return picture.matches(patterns) || atlases.contains(picture.atlas);
    });
    return selected;
}

}  // namespace brackmoor::bake
