/*
 * Goes through the records of the definition files and looks up in the workshop's tree each name
 * that the table says is an asset. The table alone decides what is checked, so a new attribute
 * that names an asset needs a row there. The tree is only read, and must have its names claimed
 * beforehand. What is missing is gathered by source file, so that an error can point to the file
 * to open.
 */
#include "bake/data/References.h"

#include <pugixml.hpp>

namespace brackmoor::bake {
namespace {

/// An attribute whose value, with the suffix, is the name of an asset.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): the table below reads in this order
struct Reference {
    std::string_view file;  // empty: in any definition file
    const char* attribute;
    AssetKind kind = AssetKind::PICTURE;
    std::string_view suffix{};
    bool isPrefix = false;  // of the frames of a clip
};

// Each row that fits a record is checked on its own. In gameModes, a bgLevel of "arena" asks for
// the pictures "arena" and "arena_Diff" and for the model "arena". In rarities, a bg of "gold"
// also meets the general row for bg, and so asks for "gold" besides the six names with a tier.
constexpr Reference REFERENCES[] = {
    {"", "bg"},
    {"", "bgXL"},
    {"", "bgBack"},
    {"", "bgBuy"},
    {"", "bgPack"},
    {"", "bgRankFrame"},
    {"", "bgShopSocket"},
    {"", "iconBGName"},
    {"", "comicThumbnail"},
    {"", "backgroundSku"},
    {"", "character_bg"},
    {"comicStrips", "fx"},
    {.file = "", .attribute = "animIcon", .isPrefix = true},
    {.file = "", .attribute = "anim_bg", .isPrefix = true},
    {.file = "", .attribute = "movementAnimSku", .isPrefix = true},
    {"", "sound", AssetKind::SOUND},
    {"backgrounds", "sku"},
    {"gameModes", "bgLevel"},
    {"gameModes", "bgLevel", AssetKind::PICTURE, "_Diff"},
    {"gameModes", "bgLevel", AssetKind::MODEL},
    {"maps", "sku"},
    {"maps", "path", AssetKind::DOCUMENT},
    {"rarities", "bg", AssetKind::PICTURE, "_tier_01"},
    {"rarities", "bg", AssetKind::PICTURE, "_tier_02"},
    {"rarities", "bg", AssetKind::PICTURE, "_tier_03"},
    {"rarities", "bg", AssetKind::PICTURE, "_tier_01_XL"},
    {"rarities", "bg", AssetKind::PICTURE, "_tier_02_XL"},
    {"rarities", "bg", AssetKind::PICTURE, "_tier_03_XL"},
    {"resources", "path", AssetKind::SOUND},
};

void checkRecord(const AssetTree& tree, std::string_view file, const pugi::xml_node& record,
                 std::set<std::string>& missing) {
    for (const Reference& reference : REFERENCES) {
        if (!reference.file.empty() && reference.file != file) continue;
        // An absent attribute reads as an empty value, so a record is checked only for the
        // attributes it has.
        const std::string value = record.attribute(reference.attribute).value();
        if (value.empty()) continue;

        // Sounds are named with their folder, and in the list of resources with their extension too.
        std::string name = reference.kind == AssetKind::SOUND ? fs::path(value).stem().string() : value;
        name += reference.suffix;
        // For a clip one frame is enough: "walk" is found if there is a "walk_01", whatever other
        // frames exist.
        const bool exists =
            reference.isPrefix ? tree.hasPrefixed(reference.kind, name) : tree.has(reference.kind, name);
        if (!exists) missing.insert(name);
    }
}

}  // namespace

MissingAssets findMissingAssets(const Workshop& workshop) {
    MissingAssets missing;
    for (const auto* folder : {"data/definitions", "data/definitions_on_demand"}) {
        for (const auto& source : workshop.listSources(folder, ".xml")) {
            const auto document = workshop.readXml(source);
            // "data/definitions/maps.xml" gives "maps", the form in which the table names files.
            const std::string file = fs::path(source).stem();
            std::set<std::string> names;
            for (const auto& record : document.document_element()) checkRecord(workshop.tree, file, record, names);
            // A file with nothing missing gets no entry, so an empty result means that every name
            // was found.
            if (!names.empty()) missing[source] = std::move(names);
        }
    }
    return missing;
}

}  // namespace brackmoor::bake
