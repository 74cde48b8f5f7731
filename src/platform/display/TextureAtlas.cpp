/*
 * Cuts a sheet into named textures when it is built, and afterwards only looks them up. The
 * regions share the sheet's picture.
 */
#include "platform/display/TextureAtlas.h"

#include "platform/assets/Xml.h"
#include "platform/core/Error.h"
#include "platform/display/SheetDescription.h"
#include "platform/display/Texture.h"

namespace brackmoor {

TextureAtlas::TextureAtlas(const Ref<Texture>& sheet, const Xml& description) {
    for (const Xml& element : description.getChildren("region")) {
        const std::string name = element.getAttribute("name");
        if (name.empty()) fail("An atlas region has no name");
        const auto region = sheet->region(readRectangle(element));
        region->setName(name);
        // If a name occurs twice, the later region replaces the earlier.
        mRegions[name] = region;
    }
}

Ref<Texture> TextureAtlas::getTexture(std::string_view name) const {
    const auto found = mRegions.find(name);
    return found == mRegions.end() ? nullptr : found->second;
}

std::vector<Ref<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<Ref<Texture>> textures;
    // Names that share a prefix lie together in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. The order is that of text: "card_10" comes before
    // "card_2".
    for (auto entry = mRegions.lower_bound(prefix); entry != mRegions.end() && entry->first.starts_with(prefix);
         ++entry) {
        textures.push_back(entry->second);
    }
    return textures;
}

}  // namespace brackmoor
