#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace brackmoor {

class Texture;
class Xml;

/// Named regions of one picture.
class TextureAtlas : public Object {
public:
    using Regions = std::map<std::string, Ref<Texture>, std::less<>>;

    /// `description` is an `<atlas>` element. Throws when a region has no name or lies outside the sheet.
    TextureAtlas(const Ref<Texture>& sheet, const Xml& description);

    /// None when there is no such region.
    Ref<Texture> getTexture(std::string_view name) const;

    /// The regions whose names begin with `prefix`, in name order.
    std::vector<Ref<Texture>> getTextures(std::string_view prefix = {}) const;

    const Regions& getRegions() const { return mRegions; }

private:
    Regions mRegions;
};

}  // namespace brackmoor
