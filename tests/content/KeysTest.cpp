/*
 * Checks that the key names in the ability and boost definitions are ones that the battle code
 * answers to, and that no two boosts share a key. It mostly asks the game's own lookups, so a key
 * that they learn is accepted without a change here.
 */
#include <set>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/model/board/ability/SpecialEffect.h"

namespace brackmoor {
namespace {

using ContentKeys = ContentTest;

TEST_F(ContentKeys, EveryAbilityKeyIsOneThatTheRulesKnow) {
    // A key that is neither passive nor found by SpecialEffect has to be in this set to pass.
    const std::set<std::string> withPlainEffects = {
        AbilitiesMng::SPECIAL_DISCIPLINE, AbilitiesMng::SPECIAL_BOMBER,        AbilitiesMng::SPECIAL_RECOVERYVEHICLE,
        AbilitiesMng::SPECIAL_MISSILE,    AbilitiesMng::SPECIAL_FRAGMENTATION, AbilitiesMng::SPECIAL_SKYWAR,
        AbilitiesMng::SPECIAL_DUPLICATE};
    for (const AbilityDef& ability : InstanceMng::getAbilitiesDefMng()->getAllDefs()) {
        const std::string& key = ability.getKeyName();
        EXPECT_TRUE(key.empty() || AbilitiesMng::isPassiveKey(key) || SpecialEffect::find(key) ||
                    withPlainEffects.contains(key))
            << at("abilities", ability.getSku(), "keyName") << key << " means nothing";
        // Refuses -1 for a key with a special effect; other keys may go without a target.
        EXPECT_FALSE(SpecialEffect::find(key) && ability.getTargetIndex() < 0)
            << at("abilities", ability.getSku(), "targetIndex") << key << " needs a target";
    }
}

TEST_F(ContentKeys, EveryBoostHasAnEffectAndAKeyOfItsOwn) {
    const auto boosts = make<BoostsMng>();
    std::set<std::string> taken;
    for (const BoostDef& boost : InstanceMng::getBoostsDefMng()->getAllDefs()) {
        EXPECT_TRUE(boosts->getBoost(boost)) << at("boosts", boost.getSku(), "keyName") << "has no effect";
        // insert() reports false for a key already in the set, so the later of two boosts is the
        // one named.
        EXPECT_TRUE(taken.insert(boost.getKeyName()).second) << at("boosts", boost.getSku(), "keyName") << "is taken";
    }
}

}  // namespace
}  // namespace brackmoor
