/*
 * Chooses the next move by trying out each one that is allowed. Search plays every candidate on a
 * copy of the sketch through Forecast, and judge() carries the copy a few attacks further and puts
 * a number on it. The gain over passing, per action point, decides; if no move beats passing,
 * there is none. chooseTarget() uses the same judgement to pick what an ability should hit.
 */
#include "drive/player/Planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "drive/player/Forecast.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/ActionDef.h"
#include "game/model/rules/AttachmentDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/utils/Utils.h"

namespace brackmoor::drive {
namespace {

// Worth is measured in points of a unit's attack.
constexpr double VICTORY = 150;
constexpr double UNIT_WORTH = 1.5;
constexpr double DEFENSE_WORTH = 0.8;
constexpr double ABILITY_WORTH = 0.4;
constexpr double ACTION_POINT_WORTH = 4.5;
constexpr double OBJECTIVE_WORTH = 9;

/// How much the position counts after each of the coming attacks, the player's own first. The later ones are less sure.
constexpr std::array HORIZON = {0.15, 0.3, 0.3, 0.15, 0.1};

/// The last hit points matter most: this many are worth double the first ones.
constexpr double DANGEROUS_HP = 8;

// Judging a position

double getWorthOfHP(int hp) {
    const double left = std::max(hp, 0);
    // The first 8 hit points come to about 19.1, the next 8 to only 14.5. Anything below zero
    // counts as zero.
    return left + 2 * DANGEROUS_HP * std::log1p(left / DANGEROUS_HP);
}

bool mayKillCommander(const Sketch& sketch) {
    const LevelDef& level = *sketch.level;
    // Where the commander must fall, the other objectives come first; findOutcome() counts a kill
    // that comes too early as a defeat.
    if (level.isKillEnemyRequired()) return sketch.countMissingObjectives() == 0;
    return level.isSurvivalMode() || level.getObjectiveCompleteOnEnemyKilled();
}

/// What it is worth to hurt the enemy commander, against keeping one's own hit points.
double getAggression(const Sketch& sketch) {
    const LevelDef& level = *sketch.level;
    if (level.isSurvivalMode() || sketch.countMissingObjectives() > 0) return 0.1;
    if (!level.isKillEnemyRequired()) return 0;
    // A limit on turns calls for more haste.
    return level.getTurnsAmount() > 0 ? 0.8 : 0.45;
}

double judgeStanding(const Sketch& sketch, double aggression) {
    constexpr double CAUTION = 0.4;
    double worth = CAUTION * getWorthOfHP(sketch.me.hp) - aggression * getWorthOfHP(sketch.enemy.hp) +
                   ACTION_POINT_WORTH * sketch.enemy.pointsStolen - OBJECTIVE_WORTH * sketch.countMissingObjectives();
    for (const auto& piece : sketch.pieces) {
        // A unit with damage 3, defence 5 and one ability comes to 1.5 + 3 + 4 + 0.4 = 8.9, which
        // counts against the player if it is the enemy's.
        const double strength = UNIT_WORTH + piece.damage + DEFENSE_WORTH * piece.defense +
                                ABILITY_WORTH * static_cast<double>(piece.abilities.size());
        worth += piece.spot.mine ? strength : -strength;
    }
    return worth;
}

/// 1 for a win, -1 for a defeat; none while the battle goes on.
std::optional<int> findOutcome(const Sketch& sketch) {
    if (sketch.me.hp <= 0) return -1;
    if (sketch.enemy.hp <= 0) return mayKillCommander(sketch) ? 1 : -1;
    const int limit = sketch.level->getTurnsAmount();
    // No limit if it is 0. The last turn is still played: with a limit of 10, time is up at turn
    // 11.
    if (limit == 0 || sketch.turn <= limit) return std::nullopt;
    return !sketch.level->isKillEnemyRequired() && sketch.countMissingObjectives() == 0 ? 1 : -1;
}

double judge(Sketch sketch, double aggression) {
    double worth = 0;
    auto outcome = findOutcome(sketch);
    for (std::size_t attack = 0; attack < HORIZON.size(); ++attack) {
        const bool mine = attack % 2 == 0;
        // The first attack closes the turn that is already under way, so that turn is not begun
        // again.
        if (!outcome && attack > 0) Forecast::beginTurn(sketch, mine);
        // The opening abilities may have settled the battle, so it is asked again before the
        // attack.
        if (!outcome && !findOutcome(sketch)) Forecast::endTurn(sketch, mine);
        outcome = findOutcome(sketch);
        // Once the battle is decided the sketch stands still and its result counts in every
        // remaining step. An early win is therefore worth more: the full 150 at the first attack,
        // but 0.55 of it, 82.5, at the third.
        worth += HORIZON[attack] * (judgeStanding(sketch, aggression) + VICTORY * outcome.value_or(0));
    }
    return worth;
}

// What the rules allow

DefRef<CardDef> atTierOf(DefRef<CardDef> attachment, const Piece& piece) {
    // Stops at the unit's tier, or earlier if the attachment has no higher record.
    while (attachment->getTier() < piece.def->getTier() && attachment->getUpgradeDef())
        attachment = attachment->getUpgradeDef();
    return attachment;
}

bool fits(DefRef<CardDef> attachment, const Piece& piece) {
    const auto isForOtherFaction = [&](const auto& ability) {
        return ability->getKeyName() == AbilitiesMng::SPECIAL_EQUIP &&
               ability->getFactionSku() != piece.def->getFactionSku();
    };
    return std::ssize(piece.attachments) < KDAttachment::MAX_ATTACHMENTS_AMOUNT &&
           std::ranges::count(piece.attachments, attachment) == 0 &&
           Utils::isAnySubcategorySkuAllowed(piece.def->getSubCategorySku(),
                                             attachment.as<AttachmentDef>()->getAttachedToSubcategorySku()) &&
           std::ranges::none_of(getAbilitiesOf(*attachment), isForOtherFaction);
}

/// Weighs every move that is allowed, and keeps the best.
class Search {
public:
    explicit Search(const Sketch& sketch)
        : mSketch(sketch),
          mAggression(getAggression(sketch)),
          mWorthOfPassing(judge(sketch, mAggression)),
          mWhim(static_cast<unsigned>(sketch.turn)) {}

    void tryUnit(int slot, DefRef<CardDef> unit);
    void tryAttachment(int slot, DefRef<CardDef> attachment);
    void tryOrder(int slot, DefRef<ActionDef> order);
    void tryPromotions();

    std::optional<Move> getBest() const { return mBest; }

private:
    void weigh(const Move& move, int cost, const std::function<void(Sketch&)>& play);
    double drawWhim();

    // Held by reference, so the sketch must outlive the search.
    const Sketch& mSketch;
    const double mAggression;
    // Judged with mAggression, and so declared after it: members are initialised in this order.
    const double mWorthOfPassing;
    // Seeded with the turn, so the same position leads to the same choice.
    std::mt19937 mWhim;  // its own, to leave the game's chance alone
    // Starts at zero, the gain of passing, so a move that makes things no better is never kept.
    double mBestGain = 0;
    std::optional<Move> mBest;
};

void Search::weigh(const Move& move, int cost, const std::function<void(Sketch&)>& play) {
    constexpr double COST_OF_A_FREE_MOVE = 0.5;
    if (cost < 0 || cost > mSketch.actionPoints) return;

    Sketch after = mSketch;
    play(after);
    // `play` does not take the cost off, so the difference is what the move itself gave back. A
    // unit that costs 1 and returns 1 is paid with 0, and its gain is divided by 0.5 instead: a
    // gain of 3 counts as 6.
    const int paid = cost - (after.actionPoints - mSketch.actionPoints);
    const double gain =
        (judge(after, mAggression) - mWorthOfPassing) * drawWhim() / std::max<double>(paid, COST_OF_A_FREE_MOVE);
    // On a tie the earlier move stays.
    if (gain <= mBestGain) return;
    mBestGain = gain;
    mBest = move;
}

// In a battle that drags on the player tries something else: the best move may repeat an even trade for ever.
double Search::drawWhim() {
    constexpr double IMPATIENCE_PER_TURN = 0.05;
    const int overdue = std::max(0, mSketch.turn - mSketch.level->getAverageTurns());
    // Exactly 1 until the average length is passed. Four turns beyond it, the gain is multiplied
    // by something from 1 up to 1.2.
    return 1 + IMPATIENCE_PER_TURN * overdue * std::generate_canonical<double, 1>(mWhim);
}

void Search::tryUnit(int slot, DefRef<CardDef> unit) {
    const bool mayLead = unit.as<UnitDef>()->getBeginsOnAttackLane() && mSketch.level->getRowsAmount() > 1;
    for (int column = 0; column < mSketch.level->getColumnsAmount(); ++column) {
        for (const Spot spot : {Spot{true, column, false}, Spot{true, column, true}}) {
            // Support is open to every unit, the front only to one that may begin there, and only
            // if there are two lanes.
            if (mSketch.find(spot) || !(spot.inSupport || mayLead)) continue;
            weigh({Move::Kind::Place, spot, slot}, 1, [&](Sketch& after) {
                Forecast::countAsPlayed(after, *unit);
                Forecast::place(after, unit, spot);
                // Forecast::place() leaves picked abilities alone, so they are used here, with the
                // target judged on the board as it is after the unit has landed.
                for (const auto ability : getAbilitiesOf(*unit)) {
                    if (!Forecast::isPicked(*ability)) continue;
                    if (const auto targets = Forecast::findTargets(after, *ability, spot); !targets.empty())
                        Forecast::useAbility(after, *ability, spot, chooseTarget(after, *ability, targets));
                }
            });
        }
    }
}

void Search::tryAttachment(int slot, DefRef<CardDef> attachment) {
    for (const auto& piece : mSketch.pieces) {
        const auto fitted = atTierOf(attachment, piece);
        if (!piece.spot.mine || !fits(fitted, piece)) continue;
        // The first attachment costs 1 and a further one 2; a well equipped unit pays one less, so
        // its first is free.
        const int cost = (piece.attachments.empty() ? 1 : 2) - (piece.has(AbilitiesMng::SPECIAL_WELLEQUIPED) ? 1 : 0);
        weigh({Move::Kind::Equip, piece.spot, slot}, cost, [&](Sketch& after) {
            Forecast::countAsPlayed(after, *fitted);
            Forecast::equip(after, fitted, piece.spot);
        });
    }
}

void Search::tryOrder(int slot, DefRef<ActionDef> order) {
    // Each ability of an order is one level of it, with a price of its own. The level is counted
    // even if nothing can be targeted, so that it keeps matching the ability's place.
    for (int level = 0; const auto ability : getAbilitiesOf(*order)) {
        const bool picked = Forecast::isPicked(*ability);
        for (const Spot target : Forecast::findTargets(mSketch, *ability, {})) {
            // The chooser offers a level that names a tier only on a unit of just that tier.
            const Piece* piece = mSketch.find(target);
            if (piece && ability->getTierIndex() != 0 && ability->getTierIndex() != piece->def->getTier()) continue;

            const int cost = order->getUpgradeCostByAbilitySku(ability->getSku());
            weigh({Move::Kind::Order, target, slot, level}, cost, [&](Sketch& after) {
                Forecast::countAsPlayed(after, *order);
                Forecast::useAbility(after, *ability, {}, picked ? std::optional(target) : std::nullopt);
            });
            // Without a pick the target makes no difference to the effect, so the first that will
            // do stands for the whole move.
            if (!picked) break;
        }
        ++level;
    }
}

void Search::tryPromotions() {
    if (!mSketch.level->isUpgradeAllowed()) return;
    for (const auto& piece : mSketch.pieces) {
        if (!piece.spot.mine || !piece.def->getUpgradeDef()) continue;
        // The unit is looked up again in the copy, since `piece` belongs to the original sketch.
        weigh({Move::Kind::Promote, piece.spot}, piece.def->getUpgradeCost(),
              [&](Sketch& after) { Forecast::promote(*after.find(piece.spot)); });
    }
}

}  // namespace

std::optional<Move> chooseMove(const Sketch& sketch, const HandDefs& hand) {
    Search search(sketch);
    for (const auto& [slot, card] : hand) {
        switch (card->getCategoryIndex()) {
            case KDCard::TYPE_UNIT: search.tryUnit(slot, card); break;
            case KDCard::TYPE_ATTACHMENT: search.tryAttachment(slot, card); break;
            // Whatever is neither a unit nor an attachment is played as an order.
            default: search.tryOrder(slot, card.as<ActionDef>());
        }
    }
    search.tryPromotions();
    return search.getBest();
}

Spot chooseTarget(const Sketch& sketch, const AbilityDef& ability, const std::vector<Spot>& candidates) {
    std::vector<double> worths;
    for (const Spot target : candidates) {
        Sketch after = sketch;
        Forecast::useAbility(after, ability, {}, target);
        worths.push_back(judge(after, getAggression(sketch)));
    }
    // The first of equals wins. `candidates` must not be empty, or at() throws.
    return candidates.at(static_cast<std::size_t>(std::ranges::max_element(worths) - worths.begin()));
}

}  // namespace brackmoor::drive
