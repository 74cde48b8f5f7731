/*
 * Loads an ability's fields from its definition record and works out the values that are not plain
 * fields. Heal, damage and defense add a random extra at each call, and the multicast chances are
 * parsed from their texts each time they are asked for.
 */
#include "game/model/rules/AbilityDef.h"

#include <algorithm>
#include <cmath>

#include "game/utils/CardCatalog.h"
#include "game/utils/NumberText.h"
#include "platform/runtime/Random.h"

namespace brackmoor {
namespace {

// A fixed value must leave the random source alone, or merely showing a card would change the battle.
int withRandomExtra(int base, int extra) {
    // The + 1 lets the full extra come up. With base 2 and extra 3, a draw of 0.5 gives floor(0.5
    // * 4) = 2 and so 4, while a draw of 0.9 gives 3 and so 5.
    return extra == 0 ? base : base + static_cast<int>(std::floor(Random::next() * (extra + 1)));
}

}  // namespace

AbilityDef::AbilityDef(const DefReader& reader)
    : Def(reader),
      mTriggerIndex(reader.integer("triggerIndex")),
      mTargetIndex(reader.integer("targetIndex")),
      mDuration(reader.integer("duration")),
      mSpecial(reader.flag("special")),
      mKeyName(reader.text("keyName")),
      mCategorySku(reader.text("categorySku")),
      mSubCategorySku(reader.list("subCategorySku")),
      mFactionSku(reader.text("factionSku")),
      mTierIndex(reader.integer("tierIndex")),
      mTargetTierIndex(reader.integer("targetTierIndex")),
      mVisible(reader.flag("visible")),
      mHighlightOnExecute(reader.flag("highlightOnExecute")),
      mAnimKey(reader.text("anim")),
      mAnimIconName(reader.text("animIcon")),
      mSoundName(reader.text("sound")),
      mDestroy(reader.flag("destroy")),
      mHeal(reader.integer("heal")),
      mDamage(reader.integer("damage")),
      mDefense(reader.integer("defense")),
      mRandomHealAmount(reader.integer("randomHealAmount")),
      mRandomDamageAmount(reader.integer("randomDamageAmount")),
      mRandomDefenseAmount(reader.integer("randomDefenseAmount")),
      mChancesMultiplier(reader.list("chancesMultiplier")) {}

int AbilityDef::getHeal() const {
    return withRandomExtra(mHeal, mRandomHealAmount);
}

int AbilityDef::getDamage() const {
    return withRandomExtra(mDamage, mRandomDamageAmount);
}

int AbilityDef::getDefense() const {
    return withRandomExtra(mDefense, mRandomDefenseAmount);
}

// Each item holds the start percent first and the multiplier second. Multipliers are unique in the
// result: a later item with the same one replaces the earlier in its place. Starts and multipliers
// of 0 and 1, 50 and 2, then 80 and 1 give two chances, multiplier 1 from 80 followed by
// multiplier 2 from 50.
std::vector<AbilityDef::Chance> AbilityDef::getChances() const {
    std::vector<Chance> chances;
    for (const auto& item : mChancesMultiplier) {
        const auto [start, multiplier] = splitPair(item);
        const Chance chance{.multiplier = readInteger(multiplier), .startPercent = readInteger(start)};
        const auto earlier = std::ranges::find(chances, chance.multiplier, &Chance::multiplier);
        if (earlier == chances.end()) {
            chances.push_back(chance);
        } else {
            *earlier = chance;
        }
    }
    return chances;
}

}  // namespace brackmoor
