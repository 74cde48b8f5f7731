#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// Which units a level deals, and whether they may be promoted there.
class RestrictionDef : public Def {
public:
    explicit RestrictionDef(const DefReader& reader)
        : Def(reader),
          mSubCategoryAllowedSku(reader.list("subCategoryAllowedSku")),
          mUpgradeAllowed(reader.flag("upgradeAllowed")) {}

    const std::vector<std::string>& getSubCategoryAllowedSku() const { return mSubCategoryAllowedSku; }
    bool isUpgradeAllowed() const { return mUpgradeAllowed; }

private:
    std::vector<std::string> mSubCategoryAllowedSku;
    bool mUpgradeAllowed;
};

}  // namespace brackmoor
