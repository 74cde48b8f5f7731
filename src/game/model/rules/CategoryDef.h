#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// One of the three kinds of card: unit, attachment or order.
class CategoryDef : public Def {
public:
    explicit CategoryDef(const DefReader& reader) : Def(reader), mIndex(reader.integer("index")) {}

    /// One of the CATEGORY_ constants of CategoriesDefMng.
    int getIndex() const { return mIndex; }

private:
    int mIndex;
};

}  // namespace brackmoor
