/*
 * Turns the live battle into a Sketch, a set of plain values seen from the side to move.
 * Sketch::of reads the level, turn, action points and objectives first, then walks both sides to
 * fill in the commanders and one Piece for each living unit. Definitions are held by reference,
 * while changing numbers are copied, so trying out a move on a copy leaves the engine's units
 * alone. The remaining functions answer questions from those values.
 */
#include "drive/player/Sketch.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/userdata/UserBattleInfo.h"

namespace brackmoor::drive {
namespace {

// Stands in for KDUnit::PERMANENT, so that a lasting effect reads as a large number of turns.
constexpr int FOR_EVER = 99;

// The unit must be in a socket, as its spot is read from there without a null check.
Piece sketchUnit(const KDUnit& unit, bool mine) {
    const auto socket = unit.getAttachedToSocket();
    Piece piece{
        .spot = {mine, socket->getColumnIndex(), socket->isSupportSocket()},
        .def = unit.getCardDef(),
        .damage = unit.getDamage(),
        .defense = unit.getDefense(),
        .turnsAlive = unit.getTurnsAlive(),
        .cooldown = unit.getSummonCooldownTurnsLeft(),
        .turnsPinned = unit.getTurnsToBeAbleToAttack(),
        .turnsKeptBack = unit.getTurnsAmountWithoutMovingToAttackLane(),
        .invulnerable = unit.getInvulnerableTurns() > 0,
        .turnsUnblockable = unit.getUnblockableTurns() == KDUnit::PERMANENT ? FOR_EVER : unit.getUnblockableTurns()};
    for (const auto& attachment : unit.getAttachments()) piece.attachments.push_back(attachment->getCardDef());
    for (const auto& ability : unit.getCompositeAbilitiesVector()) piece.abilities.push_back(ability->getAbilityDef());
    return piece;
}

std::vector<Objective> readObjectives(DefRef<LevelDef> level) {
    const auto targets = InstanceMng::getTargetMng();
    std::vector<Objective> objectives;
    for (const auto& [kind, required] : targets->getObjectivesCatalog(level)) {
        // Progress beyond the goal is cut to 0: with 3 required and 5 done, the -2 would otherwise
        // hide what other objectives lack in the sum.
        for (const auto& [sku, amount] : required)
            objectives.push_back({kind, sku, std::max(0, amount - targets->getSubObjectiveCurrentAmount(kind, sku))});
    }
    return objectives;
}

}  // namespace

// The first match wins if an ability is there twice; null when there is none.
DefRef<AbilityDef> Piece::find(std::string_view keyName) const {
    for (const auto ability : abilities) {
        if (ability->getKeyName() == keyName) return ability;
    }
    return nullptr;
}

// Built from the card definitions, not from the current defense: a card of 4 with attachments of 2
// and 1 gives 7, however damaged the piece is.
int Piece::getFullDefense() const {
    int full = def->getDefense();
    for (const auto attachment : attachments) full += attachment->getDefense();
    return full;
}

// An objective's sku may name a card, a category or a subcategory. Only the first subcategory is
// compared, and the empty check must come before front().
bool Objective::counts(const CardDef& card) const {
    const auto& arms = card.getSubCategorySku();
    return sku == card.getSku() || sku == card.getCategorySku() || (!arms.empty() && sku == arms.front());
}

Sketch Sketch::of(const BattleEngine& engine) {
    Sketch sketch{.level = engine.getLevelDef(),
                  .turn = engine.getCurrentTurnId(),
                  .actionPoints = engine.getSideToMove()->getActionPointsLeft(),
                  .objectives = readObjectives(engine.getLevelDef())};
    for (const auto& side : engine.getUserBattleInfoCatalog()) {
        const bool mine = side == engine.getSideToMove();
        // Also puts pointsStolen back to 0.
        sketch.getCommander(mine) = {side->getHP(), side->getInvulnerableTurns() > 0};
        for (const auto& unit : side->getUnits()) {
            if (unit->isAlive()) sketch.pieces.push_back(sketchUnit(*unit, mine));
        }
    }
    return sketch;
}

Piece* Sketch::find(Spot spot) {
    const auto found = std::ranges::find(pieces, spot, &Piece::spot);
    return found == pieces.end() ? nullptr : &*found;
}

const Piece* Sketch::find(Spot spot) const {
    const auto found = std::ranges::find(pieces, spot, &Piece::spot);
    return found == pieces.end() ? nullptr : &*found;
}

// Adds up amounts, not objectives: two that lack 2 and 1 give 3.
int Sketch::countMissingObjectives() const {
    int missing = 0;
    for (const auto& objective : objectives) missing += objective.missing;
    return missing;
}

// Needs only the definition, so it also works for a card without a unit; a Piece takes its
// abilities from the live unit instead.
DefList<AbilityDef> getAbilitiesOf(const CardDef& card) {
    DefList<AbilityDef> abilities;
    for (const auto& sku : card.getAbilities())
        abilities.push_back(InstanceMng::getAbilitiesDefMng()->getDefBySku(sku));
    return abilities;
}

}  // namespace brackmoor::drive
