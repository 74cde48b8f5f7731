#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A rule that a card carries into battle: when it fires, whom it hits and what it does to them. The trigger and target
/// codes and the key names are those of AbilitiesMng.
class AbilityDef : public Def {
public:
    /// From `startPercent` up to the start of the next chance, a multicast strikes `multiplier` times as hard.
    struct Chance {
        int multiplier = 0;
        int startPercent = 0;

        bool operator==(const Chance&) const = default;
    };

    explicit AbilityDef(const DefReader& reader);

    int getTriggerIndex() const { return mTriggerIndex; }
    int getTargetIndex() const { return mTargetIndex; }
    /// How many times a card's ability may run, counted afresh once a promotion has built the card anew; -1 for no
    /// limit. POISON and MASSPOISON also poison their targets for this many turns.
    int getDuration() const { return mDuration; }
    /// A special ability does what its key name says.
    bool isSpecial() const { return mSpecial; }
    const std::string& getKeyName() const { return mKeyName; }

    /// What a target card must be; an empty or zero value lets any card pass.
    const std::string& getCategorySku() const { return mCategorySku; }
    const std::vector<std::string>& getSubCategorySku() const { return mSubCategorySku; }
    const std::string& getFactionSku() const { return mFactionSku; }
    /// The highest tier that a target may have.
    int getTierIndex() const { return mTierIndex; }
    bool reachesTier(int tier) const { return mTierIndex == 0 || tier <= mTierIndex; }
    /// The exact tier that a picked target must have.
    int getTargetTierIndex() const { return mTargetTierIndex; }
    bool targetsTier(int tier) const { return mTargetTierIndex == 0 || tier == mTargetTierIndex; }

    bool isIconVisible() const { return mVisible; }
    bool getHighlightOnExecute() const { return mHighlightOnExecute; }
    const std::string& getAnimKey() const { return mAnimKey; }
    const std::string& getAnimIconName() const { return mAnimIconName; }
    const std::string& getSoundName() const { return mSoundName; }

    bool getDestroy() const { return mDestroy; }
    int getRandomHealAmount() const { return mRandomHealAmount; }
    int getRandomDamageAmount() const { return mRandomDamageAmount; }
    int getRandomDefenseAmount() const { return mRandomDefenseAmount; }

    // Each call draws the random extra anew: read a value once for each use.
    int getHeal() const;
    int getDamage() const;
    int getDefense() const;

    /// In the order of the file; empty when there are none.
    std::vector<Chance> getChances() const;
    bool hasAnimation() const { return !mAnimKey.empty(); }

private:
    int mTriggerIndex;
    int mTargetIndex;
    int mDuration;
    bool mSpecial;
    std::string mKeyName;
    std::string mCategorySku;
    std::vector<std::string> mSubCategorySku;
    std::string mFactionSku;
    int mTierIndex;
    int mTargetTierIndex;
    bool mVisible;
    bool mHighlightOnExecute;
    std::string mAnimKey;
    std::string mAnimIconName;
    std::string mSoundName;
    bool mDestroy;
    int mHeal;
    int mDamage;
    int mDefense;
    int mRandomHealAmount;
    int mRandomDamageAmount;
    int mRandomDefenseAmount;
    std::vector<std::string> mChancesMultiplier;
};

}  // namespace brackmoor
