#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/KickstarterBackerDef.h"

namespace brackmoor {

/// The people whom the credits thank. The credits read it anew each time they open: do not keep its records.
class KickstarterBackerDefMng : public DefMng<KickstarterBackerDef> {
public:
    using DefMng::DefMng;

    /// The empty type lists everyone. Surnames are compared by character code.
    DefList<KickstarterBackerDef> getBackersListSortedBySurname(std::string_view type = {}) const {
        auto backers = type.empty() ? listAll() : filterBy(&KickstarterBackerDef::getKickType, type);
        std::ranges::stable_sort(backers, {}, &KickstarterBackerDef::getKickSurname);
        return backers;
    }
};

}  // namespace brackmoor
