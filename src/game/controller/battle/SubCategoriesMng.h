#pragma once

#include <span>
#include <string>

#include "platform/core/Object.h"

namespace brackmoor {

/// The three kinds of unit.
class SubCategoriesMng : public Object {
public:
    static constexpr int SUBCATEGORY_INFANTRY = 0;
    static constexpr int SUBCATEGORY_ARMORED = 1;
    static constexpr int SUBCATEGORY_AIRCRAFT = 2;

    /// "Infantry or Aircraft", in the player's language.
    std::string getSubcategoriesNamesByDefSku(std::span<const std::string> skus) const;
};

}  // namespace brackmoor
