#pragma once

#include <array>

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/CategoryDef.h"

namespace brackmoor {

/// The three kinds of card.
class CategoriesDefMng : public DefMng<CategoryDef> {
public:
    using DefMng::DefMng;

    static constexpr int CATEGORY_UNITS = 0;
    static constexpr int CATEGORY_ATTACHMENTS = 1;
    static constexpr int CATEGORY_ACTIONS = 2;
    /// The order in which a deck lists its cards.
    static constexpr std::array smCategoriesVec{CATEGORY_UNITS, CATEGORY_ATTACHMENTS, CATEGORY_ACTIONS};

    DefRef<CategoryDef> getDefByIndex(int index) const { return findBy(&CategoryDef::getIndex, index); }
};

}  // namespace brackmoor
