/*
 * Answers two questions about an ability in the running battle: may it fire now, and whom can it
 * hit. The first compares its trigger with the engine's current step, the second turns its target
 * index into a list of cards and players. Both read the engine anew on each call, so an answer
 * holds only until the turn or the board changes. The static tests beside them need no battle and
 * go by the ability's record or key name.
 */
#include "game/controller/battle/AbilitiesMng.h"

#include <algorithm>
#include <array>

#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/battle/Combat.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/CardDef.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/Utils.h"

namespace brackmoor {
namespace {

// Both ends count. The callers pass ranges of the TARGET_ constants, so those numbers must stay
// contiguous: a constant moved or inserted there changes what the callers answer.
bool hasTargetIndexBetween(const Ref<Ability>& ability, int first, int last) {
    if (!ability || !ability->getAbilityDef()) return false;
    const int index = ability->getAbilityDef()->getTargetIndex();
    return index >= first && index <= last;
}

/// A defender has no answer to artillery that fires from the support lane.
bool attackerCardAllowsTriggeringAbilities(const AbilityDef& def, const KDCard& card) {
    // Only a defending card whose ability aims at the card opposite can be refused; all other
    // cases pass here.
    if (def.getTargetIndex() != AbilitiesMng::TARGET_ENEMY_OPPOSITE_CARD || card.isAttacking()) return true;
    // Null when the card fights nothing or its opponent is no unit, and then nothing holds the
    // ability back.
    const auto attacker = as<KDUnit>(card.getFightingWithCard());
    return !attacker || !Combat::isOutOfReach(*attacker);
}

AbilityTargets unitsOf(const Sides& sides) {
    AbilityTargets units;
    for (const auto& side : sides) {
        for (const auto& [key, card] : side->getFightCards()) units.emplace_back(card);
    }
    return units;
}

AbilityTargets playersOf(const Sides& sides) {
    return {sides.begin(), sides.end()};
}

AbilityTargets unitsAndPlayersOf(const Sides& sides) {
    AbilityTargets targets = unitsOf(sides);
    targets.insert(targets.end(), sides.begin(), sides.end());
    return targets;
}

// With nothing to draw from, the result is an empty list, not nullopt as in the helpers below. A
// caller has to handle both forms of "no target".
AbilityTargets anyOneOf(const AbilityTargets& targets) {
    const auto drawn = Utils::getRandomItemFromArr(targets);
    return drawn ? AbilityTargets{*drawn} : AbilityTargets{};
}

// A missing card gives nullopt, so the list never holds a null target.
OptionalTargets only(const Ref<KDCard>& card) {
    if (!card) return std::nullopt;
    return AbilityTargets{{card}};
}

OptionalTargets adjacentTo(const KDCard& card) {
    const Cards adjacent = card.getAdjacentCards();
    if (adjacent.empty()) return std::nullopt;
    return AbilityTargets(adjacent.begin(), adjacent.end());
}

/// The card that it fights, or would: the one in the attack lane, else the one behind.
Ref<KDCard> oppositeOf(const KDCard& card) {
    // The same flag goes into both lookups; the second is made only when the first finds no card.
    const bool defending = !card.isAttacking();
    const auto inFront = card.getAttackableCard(true, {}, defending);
    return inFront ? inFront : card.getAttackableCard(false, {}, defending);
}

}  // namespace

// The reach test comes first, so it binds action cards too. An action card then passes without a
// look at the engine, and only other cards have their trigger compared with the step. The ability
// needs a parent card and a record, since both are dereferenced untested.
bool AbilitiesMng::isAbilityTriggereable(const Ref<Ability>& ability) const {
    const auto card = ability->getParentCard();
    if (!attackerCardAllowsTriggeringAbilities(*ability->getAbilityDef(), *card)) return false;
    if (card->getType() == KDCard::TYPE_ACTION) return true;

    using enum BattleStates::PlayersState;
    const auto engine = InstanceMng::getBattleEngine();
    const auto isStep = [&](auto ownerState, auto opponentState) {
        // Each step exists once per player, and only the one of the player whose turn it is
        // counts. On the owner's turn, STATE_OPPONENT_ATTACKING does not match.
        return engine->getPlayersStateId() == (engine->isOwnerTurn() ? ownerState : opponentState);
    };
    const bool isAttackStep = isStep(STATE_OWNER_ATTACKING, STATE_OPPONENT_ATTACKING);

    switch (ability->getAbilityDef()->getTriggerIndex()) {
        case TRIGGERS_ON_START:
            return isStep(STATE_OWNER_TRIGGER_ON_START_ABILITIES, STATE_OPPONENT_TRIGGER_ON_START_ABILITIES);
        case TRIGGERS_ON_COMBAT:
            // The summon cooldown stops the ability only while its card attacks. A card on
            // cooldown that is attacked still fires it.
            return engine->getBattleStateId() == BattleStates::BATTLE_STATE_ATTACKING && card->getFightingWithCard() &&
                   !(card->isOnSummonCooldown() && card->isAttacking());
        case TRIGGERS_ON_ATTACK: return isAttackStep && card->isAttacking();
        case TRIGGERS_ON_DEFENSE: return isAttackStep && !card->isAttacking();
        case TRIGGERS_ON_END:
            return isStep(STATE_OWNER_TRIGGER_ON_END_ABILITIES, STATE_OPPONENT_TRIGGER_ON_END_ABILITIES);
        case TRIGGERS_ON_PLAY: return isStep(STATE_OWNER_MOVING_CARDS, STATE_OPPONENT_MOVING_CARDS);
        // Takes in TRIGGERS_SPECIAL, which is how passive abilities never fire.
        default: return false;
    }
}

OptionalTargets AbilitiesMng::getEligibleTargetsByTargetIndex(int targetIndex, const Ref<KDCard>& card) const {
    const auto engine = InstanceMng::getBattleEngine();
    const Sides both = engine->getUserBattleInfoCatalog();
    // The sides follow the turn, not the card passed in. If a card's ability is judged during the
    // other player's turn, "friendly" means that other player.
    const Sides friendly{engine->getSideToMove()};
    const Sides enemy{engine->getWaitingSide()};

    switch (targetIndex) {
        case TARGET_ALL: return unitsAndPlayersOf(both);
        // The "all" index and the single one share a list. Whether the ability hits the whole list
        // or one pick from it is told by abilityAffectsMultipleTargets and
        // isTargetSelectionAbility.
        case TARGET_ALL_FRIENDLY:
        case TARGET_FRIENDLY: return unitsAndPlayersOf(friendly);
        case TARGET_ALL_ENEMY:
        case TARGET_ENEMY: return unitsAndPlayersOf(enemy);
        case TARGET_ALL_PLAYERS: return playersOf(both);
        case TARGET_FRIENDLY_PLAYER: return playersOf(friendly);
        case TARGET_ENEMY_PLAYER: return playersOf(enemy);
        case TARGET_ALL_CARDS:
        case TARGET_CARD: return unitsOf(both);
        case TARGET_ALL_FRIENDLY_CARDS:
        case TARGET_FRIENDLY_CARD: return unitsOf(friendly);
        case TARGET_ALL_ENEMY_CARDS:
        case TARGET_ENEMY_CARD: return unitsOf(enemy);
        case TARGET_RANDOM_CARD: return anyOneOf(unitsOf(both));
        case TARGET_FRIENDLY_RANDOM_CARD: return anyOneOf(unitsOf(friendly));
        case TARGET_ENEMY_RANDOM_CARD: return anyOneOf(unitsOf(enemy));
        case TARGET_SELF_CARD: return only(card);
        // From here the search starts at the card itself, so without a card there is no answer.
        case TARGET_FRIENDLY_ADJACENT_CARD: return card ? adjacentTo(*card) : std::nullopt;
        case TARGET_FRIENDLY_ATTACK_CARD: return card ? only(card->getAttackLaneCard()) : std::nullopt;
        case TARGET_ENEMY_OPPOSITE_CARD: return card ? only(oppositeOf(*card)) : std::nullopt;
        default: return std::nullopt;
    }
}

bool AbilitiesMng::isTargetSelectionAbility(const Ref<Ability>& ability) {
    // Covers the indices 9 to 12. The two player targets, 7 and 8, lie just below.
    return hasTargetIndexBetween(ability, TARGET_FRIENDLY, TARGET_ENEMY_CARD);
}

bool AbilitiesMng::abilityAffectsMultipleTargets(const Ref<Ability>& ability) {
    // Covers the indices 0 to 6.
    return hasTargetIndexBetween(ability, TARGET_ALL, TARGET_ALL_ENEMY_CARDS);
}

bool AbilitiesMng::isPersistentAbilityIcon(const Ref<Ability>& ability) {
    // Held as string_views so that the count compares the characters; with plain char pointers it
    // could compare addresses.
    static constexpr auto LASTING = std::to_array<std::string_view>(
        {SPECIAL_CAPTURED, SPECIAL_MASSCAPTURED, SPECIAL_RISING, SPECIAL_MASSRISING, SPECIAL_SELFRISING,
         SPECIAL_MASSIVERISING, SPECIAL_UNBLOCKABLE, SPECIAL_MASSUNBLOCKABLE, SPECIAL_CODEINTERCEPTION,
         SPECIAL_MASSCODEINTERCEPTION, SPECIAL_TACTICALMASTER, SPECIAL_MASSTACTICALMASTER, SPECIAL_POISON,
         SPECIAL_MASSPOISON});
    return std::ranges::count(LASTING, ability->getAbilityDef()->getKeyName()) > 0;
}

bool AbilitiesMng::isCardEligibleForSpecialAbility(const Ref<KDCard>& card, DefRef<AbilityDef> def) {
    const bool promotes = def && def->getKeyName() == SPECIAL_BETTEREQUIP;
    // A cost of 0 still passes, and only a negative one rules the card out. For any other key, or
    // no record, the card is not looked at.
    return !promotes || card->getCardDef()->getUpgradeCost() >= 0;
}

std::span<const std::string_view> AbilitiesMng::getPassiveKeys() {
    // Static, because the returned span only points at the array and has to stay valid after the
    // call.
    static constexpr auto PASSIVE = std::to_array<std::string_view>(
        {SPECIAL_REINFORCED,    SPECIAL_DEPLOY,      SPECIAL_ARTILLERY,     SPECIAL_BRUTALITY,  SPECIAL_FAST,
         SPECIAL_MACHINEGUN,    SPECIAL_SNIPER,      SPECIAL_SCOUTDIVISION, SPECIAL_FLIGHT,     SPECIAL_EVASION,
         SPECIAL_MERCENARY,     SPECIAL_EQUIP,       SPECIAL_AIRDEFENSE,    SPECIAL_SLOW,       SPECIAL_SIEGE,
         SPECIAL_FORTIFICATION, SPECIAL_WELLEQUIPED, SPECIAL_AMERICANHERO,  SPECIAL_GERMANHERO, SPECIAL_RUSSIANHERO,
         SPECIAL_JAPANESEHERO});
    return PASSIVE;
}

bool AbilitiesMng::isPassiveKey(std::string_view keyName) {
    return std::ranges::count(getPassiveKeys(), keyName) > 0;
}

}  // namespace brackmoor
