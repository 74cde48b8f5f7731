/*
 * Describes a commander by side, rank and portrait, the last two as skus and not as resolved
 * records.
 */
#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A commander, who speaks in battles or leads the computer's side.
class HeroCharacterDef : public Def {
public:
    // A commander without the isEnemy attribute counts as not an enemy. Absent skus are empty and
    // an absent index is 0.
    explicit HeroCharacterDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mIsEnemy(reader.flag("isEnemy")),
          mRankSku(reader.text("rankSku")),
          mPortraitSku(reader.text("portraitSku")) {}

    int getIndex() const { return mIndex; }
    bool isEnemy() const { return mIsEnemy; }
    const std::string& getRankSku() const { return mRankSku; }
    const std::string& getPortraitSku() const { return mPortraitSku; }

private:
    int mIndex;
    bool mIsEnemy;
    std::string mRankSku;
    std::string mPortraitSku;
};

}  // namespace brackmoor
