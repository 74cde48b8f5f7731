#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// How likely the computer is to make each kind of move, for one count of units on each side.
class AIMovementDef : public Def {
public:
    explicit AIMovementDef(const DefReader& reader)
        : Def(reader),
          mAIUnitsBFAmount(reader.integer("AIUnitsBFAmount")),
          mPlayerUnitsInBFAmount(reader.integer("playerUnitsInBFAmount")),
          mUnitChance(reader.real("unitChance")),
          mUpgradeChance(reader.real("upgradeChance")),
          mAttachmentChance(reader.real("attachmentChance")),
          mActionChance(reader.real("actionChance")) {}

    int getAIUnitsBFAmount() const { return mAIUnitsBFAmount; }
    int getPlayerUnitsInBFAmount() const { return mPlayerUnitsInBFAmount; }

    /// Percentages; one that the file leaves out is NaN.
    double getUnitChance() const { return mUnitChance; }
    double getUpgradeChance() const { return mUpgradeChance; }
    double getAttachmentChance() const { return mAttachmentChance; }
    double getActionChance() const { return mActionChance; }

private:
    int mAIUnitsBFAmount;
    int mPlayerUnitsInBFAmount;
    double mUnitChance;
    double mUpgradeChance;
    double mAttachmentChance;
    double mActionChance;
};

}  // namespace brackmoor
