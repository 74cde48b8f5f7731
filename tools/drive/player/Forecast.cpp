/*
 * Plays cards, abilities and turns forward on a Sketch, changing it in place, so a caller that
 * only wants to compare moves hands in a copy. An ability goes through useAbility(), which finds
 * its targets, applies either a special effect or the plain numbers, and then clears the dead.
 * Damage only lowers numbers: a unit at zero or below stays in the list until clearTheDead()
 * removes it and counts the kill. A side's turn is beginTurn(), then the moves, then endTurn(),
 * and both fire the abilities that are due at that moment.
 */
#include "drive/player/Forecast.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/board/ability/SpecialEffect.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/utils/Utils.h"

namespace brackmoor::drive::Forecast {
namespace {

using Keys = AbilitiesMng;

// Casualties and objectives

void countTowardsObjectives(Sketch& sketch, const CardDef& card, bool killed) {
    // One card can advance several objectives at once. Those for kills and those for played cards
    // are kept apart by `killed`, and none falls below zero.
    for (auto& objective : sketch.objectives) {
        if (objective.missing > 0 && TargetMng::isKillObjective(objective.kind) == killed && objective.counts(card))
            --objective.missing;
    }
}

// Removing pieces invalidates pointers and references to them, so this runs only after a loop over
// targets or attackers is done. Only the enemy's dead count towards objectives.
void clearTheDead(Sketch& sketch) {
    std::erase_if(sketch.pieces, [&](const Piece& piece) {
        if (piece.defense <= 0 && !piece.spot.mine) countTowardsObjectives(sketch, *piece.def, true);
        return piece.defense <= 0;
    });
}

void hurt(Piece& piece, int damage) {
    if (!piece.invulnerable) piece.defense -= damage;
}

// Negative damage is healing, and it reaches even an invulnerable commander: -3 adds 3 hit points.
// An invulnerable piece ignores both.
void hurt(Commander& commander, int damage) {
    if (!commander.invulnerable || damage < 0) commander.hp -= damage;
}

// Lanes

void changeLane(Sketch& sketch, Piece& piece, bool toSupport) {
    const Spot destination{piece.spot.mine, piece.spot.column, toSupport};
    // With a single row, or with the other lane taken, the piece stays where it is.
    if (sketch.level->getRowsAmount() > 1 && !sketch.find(destination)) piece.spot = destination;
}

void moveUp(Sketch& sketch, Piece& piece) {
    if (!piece.has(Keys::SPECIAL_SIEGE)) changeLane(sketch, piece, false);
}

void deploy(Sketch& sketch, Piece& piece) {
    piece.cooldown = 0;
    moveUp(sketch, piece);
}

// Abilities

void stripAttachments(Piece& piece) {
    // The numbers come off without a floor, so a wounded unit that lived on its attachment's
    // defence can fall. A negative damage does no harm later, as getBlow() stops at zero.
    for (const auto attachment : std::exchange(piece.attachments, {})) {
        piece.damage -= attachment->getDamage();
        piece.defense -= attachment->getDefense();
    }
    piece.abilities = getAbilitiesOf(*piece.def);
}

struct Use {
    Sketch& sketch;
    const AbilityDef& ability;
    Piece& piece;
};

void applyPlainEffects(Use use) {
    auto& [sketch, ability, piece] = use;
    if (ability.getDestroy()) return hurt(piece, piece.defense);
    piece.damage = std::max(0, piece.damage + ability.getDamage());
    // Healing stops at full defence, while a defence bonus does not. With a full defence of 5, 3
    // left and a heal of 4, the wounds are 2 and the unit returns to 5. A negative heal passes the
    // min() unchanged and wounds.
    const int wounds = std::max(0, piece.getFullDefense() - piece.defense);
    const int change = ability.getDefense() + std::min(ability.getHeal(), wounds);
    // A loss goes through hurt(), which spares the invulnerable; a gain is added directly, since
    // hurt() would drop it for them.
    change < 0 ? hurt(piece, -change) : void(piece.defense += change);
}

using Kind = SpecialEffect::Kind;

/// What the ability does, from the game's own table of special effects; none for plain effects. Restoring discipline
/// counts as healing.
std::optional<SpecialEffect> findEffect(const AbilityDef& ability) {
    if (ability.getKeyName() == Keys::SPECIAL_DISCIPLINE) return SpecialEffect{.kind = Kind::Heal};
    if (!ability.isSpecial()) return std::nullopt;
    return SpecialEffect::find(ability.getKeyName());
}

void applySpecialEffect(Use use, const SpecialEffect& effect) {
    auto& [sketch, ability, piece] = use;
    switch (effect.kind) {
        case Kind::Confuse: return hurt(piece, piece.damage);
        case Kind::Kill: return hurt(piece, piece.defense);
        // Set directly, not through hurt(), so that an invulnerable unit falls as well.
        case Kind::Sacrifice: piece.defense = 0; return;
        // The harm of all its turns is dealt at once: a heal of -2 over 3 turns costs 6 defence.
        case Kind::Poison: return hurt(piece, -ability.getHeal() * ability.getDuration());
        case Kind::Sabotage:
        case Kind::DropAttachment: return stripAttachments(piece);
        case Kind::Spy: piece.abilities.clear(); return;
        case Kind::Capture: piece.turnsPinned = effect.amount; return;
        case Kind::KeepBack: piece.turnsKeptBack = effect.amount; return;
        case Kind::Intercept:
            changeLane(sketch, piece, true);
            // The owner's next beginTurn() would bring the unit straight back to the front. The
            // count is still 1 then, and falls only when the other side's turn begins.
            ++piece.turnsKeptBack;
            return;
        // A defence raised above the full value is kept, not cut down to it.
        case Kind::Heal: piece.defense = std::max(piece.defense, piece.getFullDefense()); return;
        case Kind::Agitate:
            piece.damage += ability.getDamage();
            sketch.getCommander(piece.spot.mine).hp += ability.getHeal();
            return;
        case Kind::Promote: return promote(piece);
        case Kind::Shield:
        case Kind::ShieldUnits: piece.invulnerable = true; return;
        case Kind::Unblock:
            // A permanent effect becomes a very long count, so beginTurn() can count it down like
            // the others. The limit of a short leaves an int ample room for later additions.
            piece.turnsUnblockable = effect.amount == KDUnit::PERMANENT ? std::numeric_limits<short>::max()
                                                                        : piece.turnsUnblockable + effect.amount;
            return;
        // A unit without damage is left without defence, and so falls when the dead are cleared.
        case Kind::SwapStats: std::swap(piece.damage, piece.defense); return;
        case Kind::Polymorph:
            piece.damage = ability.getDamage();
            piece.defense = ability.getDefense();
            return;
        // A player's rule of thumb: these come to their numbers.
        case Kind::Scorch:
        case Kind::Honour:
        case Kind::Multicast: return applyPlainEffects(use);
    }
}

void affect(Commander& commander, const AbilityDef& ability) {
    const auto effect = findEffect(ability);
    // An ability without a special effect is treated as healing, so a commander feels only its
    // heal, negative for harm. Poison again deals all its turns at once.
    const Kind kind = effect ? effect->kind : Kind::Heal;
    if (kind == Kind::Scorch) commander.pointsStolen += effect->amount;
    if (kind == Kind::Shield) commander.invulnerable = true;
    hurt(commander, -ability.getHeal() * (kind == Kind::Poison ? ability.getDuration() : 1));
}

// Asked about units only; a commander is never held to subcategory, tier or faction. An empty
// faction suits every unit.
bool isEligible(const AbilityDef& ability, const CardDef& unit) {
    return Utils::isAnySubcategorySkuAllowed(unit.getSubCategorySku(), ability.getSubCategorySku()) &&
           ability.reachesTier(unit.getTier()) && ability.targetsTier(unit.getTier()) &&
           (ability.getFactionSku().empty() || ability.getFactionSku() == unit.getFactionSku()) &&
           (ability.getKeyName() != Keys::SPECIAL_BETTEREQUIP || unit.getUpgradeDef());
}

bool reaches(int targetIndex, Spot source, Spot spot) {
    const bool friendly = spot.mine == source.mine;
    const bool unit = !spot.isCommander();
    // The unit in the other lane of the same column, on the same side: for a source in front in
    // column 2, the one in support in column 2.
    const bool columnMate = friendly && unit && spot.column == source.column && spot != source;
    switch (targetIndex) {
        case Keys::TARGET_ALL: return true;
        case Keys::TARGET_ALL_FRIENDLY:
        case Keys::TARGET_FRIENDLY: return friendly;
        case Keys::TARGET_ALL_ENEMY:
        case Keys::TARGET_ENEMY: return !friendly;
        case Keys::TARGET_ALL_PLAYERS: return !unit;
        case Keys::TARGET_ALL_CARDS:
        case Keys::TARGET_CARD: return unit;
        case Keys::TARGET_ALL_FRIENDLY_CARDS:
        case Keys::TARGET_FRIENDLY_CARD: return friendly && unit;
        case Keys::TARGET_ALL_ENEMY_CARDS:
        case Keys::TARGET_ENEMY_CARD: return !friendly && unit;
        case Keys::TARGET_FRIENDLY_PLAYER: return friendly && !unit;
        case Keys::TARGET_ENEMY_PLAYER: return !friendly && !unit;
        case Keys::TARGET_SELF_CARD: return spot == source;
        case Keys::TARGET_FRIENDLY_ADJACENT_CARD: return columnMate;
        // Only a source in support has a unit ahead of it to reach.
        case Keys::TARGET_FRIENDLY_ATTACK_CARD: return columnMate && source.inSupport;
        default: return false;
    }
}

/// Reading such a record's numbers would draw from the game's chance.
bool rollsDice(const AbilityDef& ability) {
    return ability.getRandomHealAmount() != 0 || ability.getRandomDamageAmount() != 0 ||
           ability.getRandomDefenseAmount() != 0;
}

void fireAbilities(Sketch& sketch, bool mine, int trigger) {
    // The abilities are gathered before the first is used, because useAbility() may remove pieces
    // or change their abilities under the loop. One that was gathered still fires if an earlier
    // one has just killed its unit.
    std::vector<std::pair<DefRef<AbilityDef>, Spot>> due;
    for (const auto& piece : sketch.pieces) {
        for (const auto ability : piece.abilities) {
            if (piece.spot.mine == mine && ability->getTriggerIndex() == trigger) due.emplace_back(ability, piece.spot);
        }
    }
    for (const auto& [ability, source] : due) useAbility(sketch, *ability, source);
}

/// A pick is left to the caller.
void fireOnPlay(Sketch& sketch, const CardDef& card, Spot spot) {
    for (const auto ability : getAbilitiesOf(card)) {
        if (ability->getTriggerIndex() == Keys::TRIGGERS_ON_PLAY && !isPicked(*ability))
            useAbility(sketch, *ability, spot);
    }
}

// Combat

bool canAttack(const Sketch& sketch, const Piece& piece) {
    // In a single row there is no lane to be behind, so every unit is in reach.
    const bool inReach =
        !piece.spot.inSupport || sketch.level->getRowsAmount() == 1 || piece.has(Keys::SPECIAL_ARTILLERY);
    return inReach && piece.cooldown == 0 && piece.turnsPinned == 0 && !piece.has(Keys::SPECIAL_FORTIFICATION);
}

Piece* findBlocker(Sketch& sketch, const Piece& attacker) {
    if (attacker.turnsUnblockable > 0) return nullptr;
    // The front unit blocks before the one in support. A flying attacker passes over those that
    // neither fly nor have air defence, and if nobody stops it endTurn() sends the blow to the
    // commander.
    for (const bool inSupport : {false, true}) {
        Piece* blocker = sketch.find({!attacker.spot.mine, attacker.spot.column, inSupport});
        if (blocker && (!attacker.has(Keys::SPECIAL_FLIGHT) || blocker->has(Keys::SPECIAL_FLIGHT) ||
                        blocker->has(Keys::SPECIAL_AIRDEFENSE)))
            return blocker;
    }
    return nullptr;
}

int getArmour(const Piece& receiver, const Piece& hitter) {
    const auto plating = receiver.find(Keys::SPECIAL_REINFORCED);
    const auto evasion = receiver.find(Keys::SPECIAL_EVASION);
    // Evasion helps only against hitters of the subcategories that it names; its defence then adds
    // to the plating.
    const bool evades =
        evasion && Utils::isAnySubcategorySkuAllowed(hitter.def->getSubCategorySku(), evasion->getSubCategorySku());
    return (plating ? plating->getDefense() : 0) + (evades ? evasion->getDefense() : 0);
}

int getBlow(const Piece& hitter, int armour, bool attacking) {
    // Armour comes off first, then hero bonuses are added, and the machine gun doubles the sum,
    // but only in attack. Damage 5 against armour 2 with a bonus of 1 gives 4, or 8 for an
    // attacking machine gun.
    int blow = std::max(0, hitter.damage - armour);
    for (const auto ability : hitter.abilities) {
        if (ability->getKeyName().ends_with("HERO") && isEligible(*ability, *hitter.def)) blow += ability->getDamage();
    }
    return attacking && hitter.has(Keys::SPECIAL_MACHINEGUN) ? 2 * blow : blow;
}

void fight(Sketch& sketch, Piece& attacker, Piece& defender) {
    const int blow = getBlow(attacker, getArmour(defender, attacker), true);
    const bool outOfReach = attacker.spot.inSupport && attacker.has(Keys::SPECIAL_ARTILLERY);
    const int answer = outOfReach ? 0 : getBlow(defender, getArmour(attacker, defender), false);
    // 1 if only the attacker is a sniper, -1 if only the defender is, 0 if both or neither are:
    // then both blows fall.
    const int firstStrike = int{attacker.has(Keys::SPECIAL_SNIPER)} - int{defender.has(Keys::SPECIAL_SNIPER)};

    // Decided before anyone is hurt, as the next line lowers the attacker's defence. The side that
    // shoots second acts only if it survives: a sniper's blow of 4 silences a defender with 4
    // defence, but one with 5 still answers.
    const bool strikes = firstStrike >= 0 || answer < attacker.defense;
    if (firstStrike <= 0 || blow < defender.defense) hurt(attacker, answer);
    if (!strikes) return;
    // A blow of 7 on 4 defence leaves 3 for the commander. A defender already below zero absorbs
    // nothing, but does not add to the blow either.
    const int excess = blow - std::max(0, defender.defense);
    hurt(defender, blow);
    // Checked after the blow, so an invulnerable defender that still stands lets nothing through.
    if (defender.defense <= 0 && attacker.has(Keys::SPECIAL_BRUTALITY))
        hurt(sketch.getCommander(defender.spot.mine), excess);
}

}  // namespace

bool isPicked(const AbilityDef& ability) {
    // Relies on the order of the target constants: those that call for a pick must lie between
    // these two, and no others.
    return ability.getTargetIndex() >= Keys::TARGET_FRIENDLY && ability.getTargetIndex() <= Keys::TARGET_ENEMY_CARD;
}

std::vector<Spot> findTargets(const Sketch& sketch, const AbilityDef& ability, Spot source) {
    std::vector<Spot> targets;
    for (const auto& piece : sketch.pieces) {
        if (reaches(ability.getTargetIndex(), source, piece.spot) && isEligible(ability, *piece.def))
            targets.push_back(piece.spot);
    }
    for (const Spot commander : {Spot{.mine = true}, Spot{.mine = false}}) {
        if (reaches(ability.getTargetIndex(), source, commander)) targets.push_back(commander);
    }
    return targets;
}

void useAbility(Sketch& sketch, const AbilityDef& ability, Spot source, std::optional<Spot> picked) {
    // Such an ability is left out altogether, its fixed numbers included.
    if (rollsDice(ability)) return;
    const auto effect = findEffect(ability);
    // A mass effect ignores the pick and hits everything that it can reach.
    const bool hitsOne = picked && !(effect && effect->reach == SpecialEffect::Reach::Mass);

    for (const Spot target : hitsOne ? std::vector{*picked} : findTargets(sketch, ability, source)) {
        if (target.isCommander()) affect(sketch.getCommander(target.mine), ability);
        Piece* piece = sketch.find(target);
        if (!piece) continue;
        effect ? applySpecialEffect({sketch, ability, *piece}, *effect) : applyPlainEffects({sketch, ability, *piece});
    }
    clearTheDead(sketch);
}

void place(Sketch& sketch, DefRef<CardDef> unit, Spot spot) {
    // A local copy, because the abilities fired below may remove pieces, this one included, and
    // its traits are still asked for afterwards. The caller sees to it that the spot is free.
    const Piece placed{.spot = spot,
                       .def = unit,
                       .abilities = getAbilitiesOf(*unit),
                       .damage = unit->getDamage(),
                       .defense = unit->getDefense(),
                       .cooldown = unit.as<UnitDef>()->getSummonCooldown()};
    sketch.pieces.push_back(placed);
    fireOnPlay(sketch, *unit, spot);

    if (placed.has(Keys::SPECIAL_MERCENARY) && sketch.me.hp < sketch.enemy.hp) ++sketch.actionPoints;
    if (!placed.has(Keys::SPECIAL_SCOUTDIVISION)) return;
    // The new unit is among them, so it too may attack this turn.
    for (auto& piece : sketch.pieces) {
        if (piece.spot.mine) deploy(sketch, piece);
    }
}

void equip(Sketch& sketch, DefRef<CardDef> attachment, Spot spot) {
    // There must be a unit at `spot`; this is not checked here.
    Piece& piece = *sketch.find(spot);
    piece.attachments.push_back(attachment);
    piece.damage += attachment->getDamage();
    piece.defense += attachment->getDefense();
    std::ranges::copy(getAbilitiesOf(*attachment), std::back_inserter(piece.abilities));
    if (piece.has(Keys::SPECIAL_DEPLOY)) deploy(sketch, piece);
    // Deploying may have moved the unit to the front, so its present spot is passed on and not the
    // parameter.
    fireOnPlay(sketch, *attachment, piece.spot);
}

void promote(Piece& piece) {
    // The unit must have an upgrade. Its numbers are built anew from the higher record, so earlier
    // bonuses to its damage are lost, while attachments rise a tier where they can and otherwise
    // stay as they are.
    piece.def = piece.def->getUpgradeDef();
    piece.damage = piece.def->getDamage();
    piece.abilities = getAbilitiesOf(*piece.def);
    for (auto& attachment : piece.attachments) {
        if (const auto next = attachment->getUpgradeDef()) attachment = next;
        piece.damage += attachment->getDamage();
        std::ranges::copy(getAbilitiesOf(*attachment), std::back_inserter(piece.abilities));
    }
    // Last, once the record and the attachments are the new ones; all wounds are gone.
    piece.defense = piece.getFullDefense();
}

void countAsPlayed(Sketch& sketch, const CardDef& card) {
    countTowardsObjectives(sketch, card, false);
}

void beginTurn(Sketch& sketch, bool mine) {
    const auto countDown = [](int& turns) { turns = std::max(0, turns - 1); };
    if (mine) ++sketch.turn;
    sketch.getCommander(mine).invulnerable = false;
    for (auto& piece : sketch.pieces) {
        // These two count down as the opponent's turn begins, so that they hold through the
        // owner's whole turn. A unit pinned for 1 turn misses its own next attack and is free
        // after it.
        if (piece.spot.mine != mine) {
            countDown(piece.turnsPinned);
            countDown(piece.turnsKeptBack);
            continue;
        }
        // The shield lasts through the opponent's turn and ends here, when its owner's next turn
        // begins.
        piece.invulnerable = false;
        countDown(piece.turnsUnblockable);
        countDown(piece.cooldown);
        // A slow unit has to see its second turn before it moves up, others only their first.
        const bool ready = ++piece.turnsAlive >= (piece.has(Keys::SPECIAL_SLOW) ? 2 : 1);
        if (ready && piece.cooldown == 0 && piece.turnsKeptBack == 0) moveUp(sketch, piece);
    }
    fireAbilities(sketch, mine, Keys::TRIGGERS_ON_START);
}

void endTurn(Sketch& sketch, bool mine) {
    // Fights change numbers but remove nobody, which keeps this loop and its pointers valid.
    for (auto& attacker : sketch.pieces) {
        if (attacker.spot.mine != mine || !canAttack(sketch, attacker)) continue;
        Piece* blocker = findBlocker(sketch, attacker);
        blocker ? fight(sketch, attacker, *blocker) : hurt(sketch.getCommander(!mine), getBlow(attacker, 0, true));
    }
    // Before the closing abilities, so that those of fallen units do not fire.
    clearTheDead(sketch);
    fireAbilities(sketch, mine, Keys::TRIGGERS_ON_END);
}

}  // namespace brackmoor::drive::Forecast
