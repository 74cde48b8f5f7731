/*
 * Builds one readable text from subcategory skus, with the translated TID_GEN_OR between the
 * names.
 */
#include "game/controller/battle/SubCategoriesMng.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "platform/core/Strings.h"

namespace brackmoor {

std::string SubCategoriesMng::getSubcategoriesNamesByDefSku(std::span<const std::string> skus) const {
    std::vector<std::string> names;
    for (const auto& sku : skus) {
        // A sku without a record is left out, and so adds no separator either.
        if (const auto def = InstanceMng::getSubCategoriesDefMng()->getDefBySku(sku)) names.push_back(def->getName());
    }
    return join(names, " " + TextManager::getText("TID_GEN_OR") + " ");
}

}  // namespace brackmoor
