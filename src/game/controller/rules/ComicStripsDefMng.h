#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/ComicStripDef.h"

namespace brackmoor {

/// The panels of all the comics.
class ComicStripsDefMng : public DefMng<ComicStripDef> {
public:
    using DefMng::DefMng;

    /// Empty for a map without a comic.
    DefList<ComicStripDef> getComicStripsDefsByMapSku(std::string_view mapSku) const {
        return filterBy(&ComicStripDef::getTriggeredOnMapSku, mapSku);
    }
};

}  // namespace brackmoor
