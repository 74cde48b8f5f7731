/*
 * Works out the order in which a side's units strike, the target of each and the damage of a blow,
 * from the units' sockets and abilities. An attack asks for the attackers, then for each one's
 * target; a target leads to the damage of a blow, no target to direct damage. Both kinds of damage
 * pass through the same bonuses, and only a blow meets armour first. Nothing is stored between
 * calls.
 */
#include "game/model/battle/Combat.h"

#include <algorithm>
#include <array>

#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/AbilityDef.h"
#include "game/userdata/UserBattleInfo.h"

namespace brackmoor::Combat {
namespace {

// Socket indexes. The sides face each other, so the owner's attack lane is the first row and the opponent's the second.
constexpr std::array OWNER_ATTACK_ORDER{0, 3, 1, 4, 2, 5};
// The opponent's mirror of the order above: 3 before 0 in the first column, then 4 before 1.
constexpr std::array OPPONENT_ATTACK_ORDER{3, 0, 4, 1, 5, 2};

constexpr std::array HERO_KEYS{AbilitiesMng::SPECIAL_AMERICANHERO, AbilitiesMng::SPECIAL_GERMANHERO,
                               AbilitiesMng::SPECIAL_RUSSIANHERO, AbilitiesMng::SPECIAL_JAPANESEHERO};

// Adds up every hero ability that counts this unit as eligible, including those that come from its
// attachments.
int getHeroBonus(KDUnit& unit) {
    int bonus = 0;
    for (const auto key : HERO_KEYS) {
        const auto def = unit.getAbilityDefByKeyName(key);
        const auto ability = def ? unit.getAbilityByAbSku(def->getSku(), /*withAttachments=*/true) : nullptr;
        if (ability && ability->isCardEligibleForAbility(unit)) bonus += def->getDamage();
    }
    return bonus;
}

/// A hero's bonus comes after any armour. A machine gun doubles all of it, but only in its own side's turn.
int withBonuses(KDUnit& hitter, int damage) {
    const bool doubled = hitter.hasAbility(AbilitiesMng::SPECIAL_MACHINEGUN) && hitter.isAttacking();
    return (damage + getHeroBonus(hitter)) * (doubled ? 2 : 1);
}

}  // namespace

// A unit without a socket is left out.
std::vector<Ref<KDUnit>> getAttackers(const UserBattleInfo& side) {
    const auto units = side.getUnits();
    std::vector<Ref<KDUnit>> attackers;
    for (const int index : side.isOwnerBattleInfo() ? OWNER_ATTACK_ORDER : OPPONENT_ATTACK_ORDER) {
        std::ranges::copy_if(units, std::back_inserter(attackers), [index](const auto& unit) {
            const auto socket = unit->getAttachedToSocket();
            return socket && socket->getSocketIndex() == index && unit->canAttackFromCurrentPosition();
        });
    }
    return attackers;
}

// The support lane is tried only when the attack lane offers nobody.
Ref<KDUnit> findTarget(KDUnit& attacker) {
    const auto inFront = attacker.getAttackableCard(/*attackLane=*/true);
    return as<KDUnit>(inFront ? inFront : attacker.getAttackableCard(/*attackLane=*/false));
}

bool isOutOfReach(KDUnit& attacker) {
    return attacker.isArtillery() && attacker.isOnSupportLane();
}

int getBlowDamage(KDUnit& hitter, KDUnit& receiver) {
    // Armour of zero or less changes nothing, and armour never pushes damage below zero. With
    // damage 5, armour 7 and a hero bonus of 2, the blow is 0 + 2 = 2, or 4 with a machine gun in
    // its own turn.
    const int armour = receiver.getExtraDefenseGainedByAbilities(hitter);
    return withBonuses(hitter, armour > 0 ? std::max(0, hitter.getDamage() - armour) : hitter.getDamage());
}

int getDirectDamage(KDUnit& attacker) {
    return withBonuses(attacker, attacker.getDamage());
}

}  // namespace brackmoor::Combat
