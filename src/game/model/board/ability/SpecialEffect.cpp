/*
 * Maps the key names of special abilities to what they do. A row of the table gives only reach,
 * kind and amount; `withActions` then attaches the functions for that kind, once, while the table
 * is built. `find` hands out a copy of the finished entry, whose `onCard` and `onPlayer` the
 * ability calls for its targets. The functions keep no state of their own: they write turns,
 * damage and defense straight into the card or the player's battle info, and some leave the check
 * for deaths to a delayed call.
 */
#include "game/model/board/ability/SpecialEffect.h"

#include <algorithm>
#include <map>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/ability/AbilityFX.h"
#include "game/model/board/ability/TargetCondition.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/rules/CardDef.h"
#include "game/particles/TextParticlesMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/Utils.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using namespace AbilityFX;
using TargetCondition::isInvulnerable;
using Keys = AbilitiesMng;
using OnCard = SpecialEffect::OnCard;
using OnPlayer = SpecialEffect::OnPlayer;
using OnUnit = std::function<void(const AbilityDef&, KDUnit&)>;

/// Leaves any other card alone.
OnCard onUnit(OnUnit effect) {
    return [effect = std::move(effect)](const AbilityDef& def, const Ref<KDCard>& card) {
        if (const auto unit = as<KDUnit>(card)) effect(def, *unit);
    };
}

/// Also reaches a unit through an attachment that it carries.
OnCard onCarrier(OnUnit effect) {
    return [effect = onUnit(std::move(effect))](const AbilityDef& def, const Ref<KDCard>& card) {
        effect(def, Ability::getUnitFromAttachment(card));
    };
}

// Harm

/// The unit hits itself. Its armour counts, but nothing that would raise the damage of an attack.
void confuse(const AbilityDef&, const Ref<KDCard>& card) {
    // The hit stays 0 for an invulnerable unit, which still gets the number and the debuff shown.
    // Otherwise damage 5 against an armour of 2 costs 3 defense, and an armour of 7 brings the hit
    // to 0 rather than turning it into a gain. A negative armour counts as 0, so it can't make the
    // hit larger than the card's own damage.
    int hit = 0;
    if (!isInvulnerable(card)) {
        const int armour = std::max(0, card->getExtraDefenseGainedByAbilities(card));
        hit = std::max(0, card->getDamage() - armour);
        card->addDefense(-hit);
    }
    showLoss(card, hit);
    showDebuff(card);
}

/// The victim's own player takes the heal, even when it is 0.
void killOutright(const AbilityDef& def, const Ref<KDCard>& card) {
    int loss = 0;
    if (!isInvulnerable(card)) {
        // Read before the defense is cleared, so that the number shown is what the card really
        // lost. An invulnerable unit loses nothing, shows 0, and its player gets no heal.
        loss = card->getDefense();
        card->setDefense(0);
        card->getParentUserBattleInfo()->modifyHP(def.getHeal(), true);
    }
    showLoss(card, loss);
    showDebuff(card);
}

// Unlike `killOutright`, this doesn't ask about invulnerability, so a shielded unit dies too. No
// player is healed and no loss is shown.
void sacrifice(const AbilityDef&, const Ref<KDCard>& card) {
    card->setDefense(0);
}

// A new dose replaces the old one instead of adding to it: 3 turns on a unit with 1 turn left make
// 3, not 4. Permanent poison is left as it is, damage included, since a dose with an end would
// otherwise cut it short. The damage per turn comes from the heal field of the record.
void poison(const AbilityDef& def, KDUnit& unit) {
    if (unit.getPoisonTurns() == KDUnit::PERMANENT) return;
    unit.setPoisonTurns(def.getDuration());
    unit.setPoisonDamage(def.getHeal());
}

// Here the new dose replaces whatever the player had, with no exception for a permanent one.
void poisonPlayer(const Ref<Ability>& ability, UserBattleInfo& side) {
    side.setPoisonTurns(ability->getAbilityDef()->getDuration());
    side.setPoisonDamage(ability->getAbilityDef()->getHeal());
    side.showAbilityBeingAppliedIcon(ability);
}

// The amount is given as a positive number and negated here, so an amount of 2 adds -2 to the
// extra points of the next turn.
OnPlayer scorch(int actionPoints) {
    return [=](const Ref<Ability>&, UserBattleInfo& side) { side.addNextTurnExtraActionPoints(-actionPoints); };
}

// Taking equipment and abilities away

void checkForDeathsLater() {
    // The engine looks for killed cards only after the default length of an ability animation, not
    // while the effect is still being played.
    delayedCall(Config::getConfig()->getDefaultAbilityAnimDuration(), InstanceMng::getBattleEngine(),
                &BattleEngine::checkCardsKilledInCombat, false);
}

void sabotage(const AbilityDef&, KDUnit& unit) {
    unit.removeAllAttachments();
    checkForDeathsLater();
}

// The target is the attachment itself, and its unit is found through it. If either is lacking
// nothing is removed, but the check for deaths is scheduled all the same.
void discardAttachment(const AbilityDef&, const Ref<KDCard>& card) {
    const auto attachment = as<KDAttachment>(card);
    const auto unit = as<KDUnit>(Ability::getUnitFromAttachment(card));
    if (attachment && unit) unit->removeUniqueAttachment(attachment);
    checkForDeathsLater();
}

// The counters don't tell who set them, so one is cleared whole as soon as the unit has an ability
// with the matching key, even if part of it came from elsewhere.
void endConditionsGivenByAbilities(KDUnit& unit) {
    for (const auto& ability : unit.getCompositeAbilitiesVector()) {
        const std::string& key = ability->getAbilityDef()->getKeyName();
        if (key == Keys::SPECIAL_PERMANENTUNBLOCKABLE) unit.setUnblockableTurns(0);
        if (key == Keys::SPECIAL_RISING) unit.setInvulnerableTurns(0);
        if (key == Keys::SPECIAL_POISON) unit.setPoisonTurns(0);
    }
}

void dropAbilities(KDCard& card) {
    card.removeAbilityIcons();
    card.setAbilities({});
}

/// They come back with a promotion, which builds the card anew.
void spy(const AbilityDef&, const Ref<KDCard>& card) {
    if (const auto unit = as<KDUnit>(card)) {
        // Has to come before the abilities are dropped, because it finds the conditions to end by
        // reading the keys of those abilities. The attachments themselves stay on the unit.
        endConditionsGivenByAbilities(*unit);
        for (const auto& attachment : unit->getAttachments()) dropAbilities(*attachment);
    }
    dropAbilities(*card);
}

// Holding units back

OnUnit capture(int turns) {
    // Sets the count rather than adding to it, so a second capture for 1 turn still leaves 1.
    return [=](const AbilityDef&, KDUnit& unit) { unit.setTurnsToBeAbleToAttack(turns); };
}

void intercept(const AbilityDef&, KDUnit& unit) {
    unit.performAttackToSupportMovement();
}

OnUnit keepBack(int turns) {
    return [=](const AbilityDef&, KDUnit& unit) { unit.setTurnsAmountWithoutMovingToAttackLane(turns); };
}

// Help

void heal(const AbilityDef&, KDUnit& unit) {
    // Measured before the defense changes, since afterwards the difference would be gone. A unit
    // with 4 of 6 defense gets 2 and shows 2; one raised to 8 of 6 gets 0.
    const int wounds = TargetCondition::getWounds(unit);
    unit.addDefense(wounds);
    showGain(unit, wounds);
    showHeal(unit);
    unit.removeCardAnims();
}

void honour(const AbilityDef& def, KDUnit& unit) {
    // A card without a faction simply misses the bonus. With a record damage of 2, a Japanese unit
    // gains 3 and another one 2.
    const auto faction = unit.getCardDef()->getFactionDef();
    const bool isJapanese = faction && faction->getIndex() == FactionsDefMng::FACTION_JAPAN;
    unit.addDamage(def.getDamage() + (isJapanese ? 1 : 0));
}

/// The card gains damage, and its player takes the heal.
void agitate(const AbilityDef& def, const Ref<KDCard>& card) {
    const int damage = def.getDamage();
    card->addDamage(damage);
    showChange(card, damage == 0 ? "0" : signedText(damage), TextParticlesMng::COLOR_HEAL_RECEIVED);
    showHeal(card);
    // The heal goes to the player who owns the card, whatever the card gained, and even if its
    // damage change was 0.
    card->getParentUserBattleInfo()->modifyHP(def.getHeal(), true);
}

void promote(const AbilityDef&, const Ref<KDCard>& card) {
    card->promoteCardFree();
}

// Overwrites the turns left, so shields don't add up.
OnUnit shield(int turns) {
    return [=](const AbilityDef&, KDUnit& unit) { unit.setInvulnerableTurns(turns); };
}

OnPlayer shieldPlayer(int turns) {
    return [=](const Ref<Ability>& ability, UserBattleInfo& side) {
        side.setInvulnerableTurns(turns);
        side.showAbilityBeingAppliedIcon(ability);
    };
}

// The guard protects a permanent state from being shortened by a key that grants 1 turn. The other
// way round works: `PERMANENT` as the amount replaces a count that is running.
OnUnit unblock(int turns) {
    return [=](const AbilityDef&, KDUnit& unit) {
        if (unit.getUnblockableTurns() != KDUnit::PERMANENT) unit.setUnblockableTurns(turns);
    };
}

// New numbers

/// A unit dies at exactly 0, so its defense must not be set below that.
void setStats(KDCard& card, int damage, int defense) {
    card.setDamage(damage);
    card.setDefense(std::max(0, defense));
}

void swapStats(const AbilityDef&, const Ref<KDCard>& card) {
    // Both values are read before `setStats` writes either, so no temporary is needed: damage 5
    // and defense 2 become 2 and 5. A card with damage 0 ends with defense 0, and so dies.
    setStats(*card, card->getDefense(), card->getDamage());
}

// The numbers of the record replace those of the card, whatever it had gained or lost before.
void polymorph(const AbilityDef& def, const Ref<KDCard>& card) {
    const int damage = def.getDamage();
    setStats(*card, damage, def.getDefense());
}

/// The first chance covers every percent, and each later one takes over from its start upwards.
int drawMultiplier(const AbilityDef& def) {
    // With starts of 0, 50 and 90, a draw of 70 passes the first two and takes the second
    // multiplier. The last match wins, so the chances must be listed by rising start; with 0, 90,
    // 50 a draw of 95 would end on the third. No chances at all give 0, and thus no change.
    const int percent = Utils::randomInt(0, 99);
    const auto chances = def.getChances();
    int multiplier = chances.empty() ? 0 : chances.front().multiplier;
    for (const auto& chance : chances) {
        if (percent >= chance.startPercent) multiplier = chance.multiplier;
    }
    return multiplier;
}

// The multiplier is drawn anew for each target. The sign of the heal decides between gain and
// harm: -2 times 3 takes 6 defense and is shown in the colour of damage, while a change of 0 has
// the colour of a heal.
void multicast(const AbilityDef& def, const Ref<KDCard>& card) {
    const int multiplier = drawMultiplier(def);
    const int change = def.getHeal() * multiplier;
    card->addDefense(change);
    showMultiplier(card, multiplier);
    showNumber(card, std::to_string(change),
               change < 0 ? TextParticlesMng::COLOR_DAMAGE_RECEIVED_STD : TextParticlesMng::COLOR_HEAL_RECEIVED);
}

void multicastOnPlayer(const Ref<Ability>& ability, UserBattleInfo& side) {
    const int multiplier = drawMultiplier(*ability->getAbilityDef());
    showMultiplier(side, multiplier);
    side.modifyHP(ability->getAbilityDef()->getHeal() * multiplier, true);
}

using Kind = SpecialEffect::Kind;

/// The effect of its kind, with its amount.
SpecialEffect withActions(SpecialEffect effect) {
    // The switch has no default, so a new kind without a case here would leave both functions
    // empty, and its ability would only animate its targets and apply its stats. `onUnit` makes an
    // effect skip cards that aren't units; `onCarrier` is for those that should also work through
    // an attachment.
    const int amount = effect.amount;
    switch (effect.kind) {
        case Kind::Confuse: effect.onCard = confuse; break;
        case Kind::Kill: effect.onCard = killOutright; break;
        case Kind::Sacrifice: effect.onCard = sacrifice; break;
        case Kind::Poison:
            effect.onCard = onCarrier(poison);
            effect.onPlayer = poisonPlayer;
            break;
        case Kind::Scorch: effect.onPlayer = scorch(amount); break;
        case Kind::Sabotage: effect.onCard = onUnit(sabotage); break;
        case Kind::DropAttachment: effect.onCard = discardAttachment; break;
        case Kind::Spy: effect.onCard = spy; break;
        case Kind::Capture: effect.onCard = onUnit(capture(amount)); break;
        case Kind::Intercept: effect.onCard = onUnit(intercept); break;
        case Kind::KeepBack: effect.onCard = onUnit(keepBack(amount)); break;
        case Kind::Heal: effect.onCard = onUnit(heal); break;
        case Kind::Honour: effect.onCard = onUnit(honour); break;
        case Kind::Agitate: effect.onCard = agitate; break;
        case Kind::Promote: effect.onCard = promote; break;
        case Kind::Shield:
            effect.onCard = onUnit(shield(amount));
            effect.onPlayer = shieldPlayer(amount);
            break;
        case Kind::ShieldUnits: effect.onCard = onUnit(shield(amount)); break;
        case Kind::Unblock: effect.onCard = onCarrier(unblock(amount)); break;
        case Kind::SwapStats: effect.onCard = swapStats; break;
        case Kind::Polymorph: effect.onCard = polymorph; break;
        case Kind::Multicast:
            effect.onCard = multicast;
            effect.onPlayer = multicastOnPlayer;
            break;
    }
    return effect;
}

using enum SpecialEffect::Reach;
using enum SpecialEffect::Kind;

// An amount that is left out is 0, so the kinds that use one must name it. The map holds views,
// not copies, of the key names, whose text must therefore outlive it.
const std::map<std::string_view, SpecialEffect> EFFECTS = [] {
    std::map<std::string_view, SpecialEffect> effects = {
        {Keys::SPECIAL_CONFUSION, {Listed, Confuse}},
        {Keys::SPECIAL_MASSCONFUSION, {Mass, Confuse}},
        {Keys::SPECIAL_KILL, {Listed, Kill}},
        {Keys::SPECIAL_MASSKILL, {Mass, Kill}},
        {Keys::SPECIAL_SACRIFICE, {Listed, Sacrifice}},
        {Keys::SPECIAL_POISON, {Listed, Poison}},
        {Keys::SPECIAL_MASSPOISON, {Mass, Poison}},
        {Keys::SPECIAL_SCORCHED, {Listed, Scorch, 1}},
        {Keys::SPECIAL_GREATSCORCHED, {Listed, Scorch, 2}},

        {Keys::SPECIAL_SABOTAGE, {Listed, Sabotage}},
        {Keys::SPECIAL_AUTOSABOTAGE, {Listed, DropAttachment}},
        {Keys::SPECIAL_SPY, {Listed, Spy}},
        {Keys::SPECIAL_UNITSPY, {Listed, Spy}},
        {Keys::SPECIAL_MASSSPY, {Mass, Spy}},

        {Keys::SPECIAL_CAPTURED, {Listed, Capture, 1}},
        {Keys::SPECIAL_MASSCAPTURED, {Mass, Capture, 1}},
        {Keys::SPECIAL_CODEINTERCEPTION, {Listed, Intercept}},
        {Keys::SPECIAL_MASSCODEINTERCEPTION, {Mass, Intercept}},
        {Keys::SPECIAL_TACTICALMASTER, {Listed, KeepBack, 1}},
        {Keys::SPECIAL_MASSTACTICALMASTER, {Mass, KeepBack, 2}},

        {Keys::SPECIAL_MEDICAL, {Listed, Heal}},
        {Keys::SPECIAL_MASSMEDICAL, {Mass, Heal}},
        {Keys::SPECIAL_MILITARHONOR, {Mass, Honour}},
        {Keys::SPECIAL_POLITICAL, {Listed, Agitate}},
        {Keys::SPECIAL_MASSPOLITICAL, {Mass, Agitate}},
        {Keys::SPECIAL_BETTEREQUIP, {Listed, Promote}},
        {Keys::SPECIAL_RISING, {Listed, Shield, 1}},
        {Keys::SPECIAL_SELFRISING, {Listed, ShieldUnits, 1}},
        {Keys::SPECIAL_MASSRISING, {Mass, ShieldUnits, 1}},
        {Keys::SPECIAL_MASSIVERISING, {Mass, Shield, 1}},
        {Keys::SPECIAL_UNBLOCKABLE, {Listed, Unblock, 1}},
        {Keys::SPECIAL_MASSUNBLOCKABLE, {Mass, Unblock, 1}},
        {Keys::SPECIAL_PERMANENTUNBLOCKABLE, {Listed, Unblock, KDUnit::PERMANENT}},

        {Keys::SPECIAL_SWAPDAMAGEBYDEFENSE, {Listed, SwapStats}},
        {Keys::SPECIAL_POLYMORPH, {Listed, Polymorph}},
        {Keys::SPECIAL_MULTICAST, {Listed, Multicast}},
    };
    // Without this pass the rows would have no functions to call. It changes only the values, as
    // the keys of a map can't be altered.
    for (auto& [key, effect] : effects) effect = withActions(std::move(effect));
    return effects;
}();

}  // namespace

// An empty result is what sends `SpecialAbility` back to the behaviour of a plain ability.
std::optional<SpecialEffect> SpecialEffect::find(std::string_view keyName) {
    const auto found = EFFECTS.find(keyName);
    if (found == EFFECTS.end()) return std::nullopt;
    return found->second;
}

// The names come in the sorted order of the map, not in that of the table above.
std::vector<std::string_view> SpecialEffect::getKeyNames() {
    std::vector<std::string_view> keys;
    keys.reserve(EFFECTS.size());
    for (const auto& [key, effect] : EFFECTS) keys.push_back(key);
    return keys;
}

}  // namespace brackmoor
