#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/TutorialDef.h"

namespace brackmoor {

/// The steps of the tutorial.
class TutorialDefMng : public DefMng<TutorialDef> {
public:
    using DefMng::DefMng;

    DefList<TutorialDef> getTutorialDefsByLevelSku(std::string_view levelSku) const {
        return filterBy(&TutorialDef::getLevelSku, levelSku);
    }

    /// Counts from 1, as the skus do.
    DefRef<TutorialDef> getTutorialDefByIndex(int number) const {
        if (number < 1) return {};
        return getDefBySku(numberedSku("tutorial_", number));
    }
};

}  // namespace brackmoor
