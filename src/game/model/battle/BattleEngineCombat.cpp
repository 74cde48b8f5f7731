// Moving up, and the attack from the raising of the units to their landing.

#include <algorithm>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/battle/Combat.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/particles/TextParticlesMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/anims/CardAnimation.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"

namespace brackmoor {
namespace {

constexpr double RISE_SECONDS = KDCard::DEFAULT_ELEVATE_CARD_FOR_ATTACK_TIME;
constexpr double MARCH_SECONDS = 1;
/// The raised units hang for a moment before the first blow.
constexpr double TAKE_AIM_SECONDS = 0.5;

/// Aircraft fly to their new place, the others march. Answers how long that takes.
double moveUp(const Ref<KDUnit>& unit, bool forced) {
    const auto socket = unit->getEmptyAttackSocketForSupportCard();
    // The unit is given its new socket at once; what follows merely brings the picture there.
    unit->setAttachedToSocket(socket, {.reseat = true, .forced = forced});
    if (!unit->isAirUnit()) {
        SpecialFX::createTransition(unit, socket->getVisualComponentCoords(), MARCH_SECONDS);
        return MARCH_SECONDS;
    }
    // Aircraft are lifted first and lowered once the rise is over, hence the sum of both times
    // below.
    unit->requestShowShadow();
    delayedCall(RISE_SECONDS, unit, [unit] { SpecialFX::zoomOut(unit); });
    return RISE_SECONDS + Config::getConfig()->getDefaultZoomOutTime();
}

void raise(KDUnit& unit) {
    unit.requestShowShadow(KDCard::DEFAULT_SCALE_FACTOR_CARDS_ELEVATION, /*animate=*/true, RISE_SECONDS);
}

/// Gives each fight its moment. Columns take turns; the two units of one column strike together.
class FightSchedule {
public:
    /// Answers when the fight begins.
    double add(int column, double seconds) {
        // A new column starts when everything before it has ended. Column 0 with fights of 2 and 3
        // seconds starts both at 0 and ends at 3; column 1 then starts at 3. Fights of one column
        // must be added one after the other, since just the latest column is remembered.
        if (column != mColumn) mColumnStart = mEnd;
        mColumn = column;
        // The longer of two fights in a column decides, so a short second one cannot pull the end
        // forward.
        mEnd = std::max(mEnd, mColumnStart + seconds);
        return mColumnStart;
    }

    // Stays 0 until a fight is added, which onAttackState takes to mean that there was none.
    double getEnd() const { return mEnd; }

private:
    int mColumn = -1;
    double mColumnStart = 0;
    double mEnd = 0;
};

// Answers null when no animation is to be had for the shooter, so callers must check before they
// use it.
Ref<CardAnimation> shootAt(const Ref<KDCard>& shooter, const Ref<Sprite>& target) {
    auto shots = InstanceMng::getCardAnimsMng()->requestCardAnimDamageDealed(shooter);
    if (shots) shots->setup(target);
    return shots;
}

// An invulnerable receiver shows "-0" and gets no shots. Otherwise the shots are handed to the
// receiver as one of its own animations.
void showBlow(const Ref<KDUnit>& hitter, const Ref<KDUnit>& receiver, int damage, bool invulnerable) {
    InstanceMng::getTextParticlesMng()->showTextParticle(fmt::format("-{}", invulnerable ? 0 : damage),
                                                         TextParticlesMng::COLOR_DAMAGE_RECEIVED_STD, receiver, {},
                                                         HAlign::Right);
    if (invulnerable) return;
    if (const auto shots = shootAt(hitter, receiver)) receiver->addCardAnim(shots);
}

}  // namespace

// A forced move happens outside the usual course of states: it freezes placements and leaves the
// state alone, even when nobody can move. An unforced one has to move the state on in both cases,
// or the battle would stop here. Without a list of cards, all units of the side to move are
// considered.
void BattleEngine::performSupportToAttackMovement(bool forced, const std::optional<Cards>& cards) {
    if (forced) PvPConnectionMng::freezePlacements();
    const auto units = getSideToMove()->getUnits();
    Cards movable = cards.value_or(Cards(units.begin(), units.end()));
    // Whoever may not move is taken out beforehand, because moveUp uses the socket it is given
    // without checking for null.
    std::erase_if(movable, [forced](const auto& card) { return !card->isMovableToAttackLane(forced); });
    if (movable.empty()) {
        if (!forced) changePlayersState();
        return;
    }

    double lastArrival = 0;
    for (const auto& card : movable) lastArrival = moveUp(as<KDUnit>(card), forced);
    SoundManager::getInstance().playSound(Constants::SOUND_SUPPORT_TO_ATTACK, SoundManager::TYPE_SFX);
    if (!forced) delayedCall(lastArrival, this, &BattleEngine::changePlayersState);
}

// Lifts each attacker together with its target. Without attackers there is nothing to watch, and
// the delay is 0.
void BattleEngine::onPreAttackState() {
    const auto attackers = Combat::getAttackers(*getSideToMove());
    for (const auto& attacker : attackers) {
        raise(*attacker);
        if (const auto target = Combat::findTarget(*attacker)) raise(*target);
    }
    delayedCall(attackers.empty() ? 0 : RISE_SECONDS + TAKE_AIM_SECONDS, this, &BattleEngine::changePlayersState);
}

// The fights come first; then all who found no target strike the player in one blow.
void BattleEngine::onAttackState() {
    const auto config = Config::getConfig();
    FightSchedule fights;
    Cards unopposed;
    int directDamage = 0;

    for (const auto& attacker : Combat::getAttackers(*getSideToMove())) {
        const auto target = Combat::findTarget(*attacker);
        // Set for those without a target too. They then count as attacking but have no partner,
        // which is the case isEngaged has to treat separately.
        attacker->setIsAttacking(true, target);
        if (!target) {
            unopposed.push_back(attacker);
            directDamage += Combat::getDirectDamage(*attacker);
            continue;
        }
        // The link back, with false for not attacking, is how triggerCardAbilities finds out who
        // is striking the defender.
        target->setIsAttacking(false, attacker);
        // Abilities fire within the fight, so their time is added to that of the blow; otherwise
        // the next column would start too early.
        const double seconds =
            config->getDefaultAttackAnimDuration() + attacker->calculateTimeEllapsedForTriggeringAbilities();
        delayedCall(fights.add(attacker->getAttachedToSocket()->getColumnIndex(), seconds), this,
                    &BattleEngine::performAttackOnCard, attacker, target);
    }

    double time = fights.getEnd();
    if (time > 0) {
        // The fallen are kept until then: a unit whose partner was gone would not know that it has to come down.
        delayedCall(time, this, [this, fighters = getAllFightCards()] { checkCardsKilledInCombat(); });
        time += config->getDefaultDeathAnimDuration();
    }
    // Added with or without fights, so that units being lowered have time to land before the next
    // step.
    time += config->getDefaultZoomOutTime();
    // Just one of the two branches runs, as attackPlayerDirectly ends the attack by itself.
    // Attackers that add up to no damage leave the player alone.
    if (directDamage > 0) {
        delayedCall(time, this, &BattleEngine::attackPlayerDirectly, unopposed, directDamage, false);
    } else {
        delayedCall(time, this, &BattleEngine::changePlayersState);
    }
}

// Blows are exchanged at once, unless only one of the two is a sniper: whom a sniper kills does not strike.
void BattleEngine::performAttackOnCard(const Ref<KDUnit>& attacker, const Ref<KDUnit>& defender) {
    // Read before any ability is triggered, and used for the whole exchange below.
    const bool outOfReach = Combat::isOutOfReach(*attacker);
    triggerCardAbilities(defender);
    triggerCardAbilities(attacker);
    // A fortified attacker has its abilities triggered but strikes no blow, and receives none in
    // return.
    if (attacker->hasAbility(AbilitiesMng::SPECIAL_FORTIFICATION)) return;

    const bool attackerSnipes = attacker->hasAbility(AbilitiesMng::SPECIAL_SNIPER);
    const bool defenderSnipes = defender->hasAbility(AbilitiesMng::SPECIAL_SNIPER);
    // The defender shoots first here. If it takes an attacker with defense 3 down to 0, the
    // attacker's blow is dropped. When the attacker is out of reach the shot is left out, and the
    // attacker strikes alone.
    if (defenderSnipes && !attackerSnipes) {
        if (!outOfReach) onAttackPerformOps(defender, attacker, false);
        if (attacker->getDefense() > 0) onAttackPerformOps(attacker, defender, true);
        return;
    }
    onAttackPerformOps(attacker, defender, true);
    // The mirror case. Two snipers cancel each other out, and then, as between two ordinary units,
    // even a defender brought down to 0 still strikes back.
    const bool sniped = attackerSnipes && !defenderSnipes && defender->getDefense() <= 0;
    if (!outOfReach && !sniped) onAttackPerformOps(defender, attacker, false);
}

// Works out the result first, then shows the blow and updates the receiver. Defense stops at 0:
// damage 7 against defense 4 leaves 0 and an overflow of 3, while damage 4 leaves an overflow of
// 0.
void BattleEngine::onAttackPerformOps(const Ref<KDUnit>& hitter, const Ref<KDUnit>& receiver, bool hitterIsAttacker) {
    const int damage = Combat::getBlowDamage(*hitter, *receiver);
    const bool invulnerable = receiver->getInvulnerableTurns() > 0;
    const int before = receiver->getDefense();
    const int after = invulnerable ? before : std::max(0, before - damage);

    showBlow(hitter, receiver, damage, invulnerable);
    receiver->updateStatsAfterAttack(after);
    hitter->performAttackMovement(hitterIsAttacker);

    const int overflow = after == 0 ? damage - before : 0;
    // A defender striking back spills nothing over to the player, even if it has brutality.
    if (overflow > 0 && hitterIsAttacker && hitter->hasAbility(AbilitiesMng::SPECIAL_BRUTALITY))
        attackPlayerDirectly({}, overflow, /*brutality=*/true);
}

// This ends the attack, unless it is only what a brutal blow had to spare.
void BattleEngine::attackPlayerDirectly(const Cards& attackers, int damage, bool brutality) {
    const auto defender = getWaitingSide();
    const auto portrait = defender->getUserBattlePortrait();
    // These turns protect the owner alone, so they count just while the opponent is attacking.
    const bool shielded = !mIsOwnerTurn && mTurnsWithoutTakingDamage > 0;

    // A blocked blow leaves the hit points untouched, so the check that carries the battle on is
    // scheduled here. Brutality passes false, since the attack it belongs to still has its own
    // next step to come.
    if (shielded || defender->getInvulnerableTurns() > 0) {
        if (shielded) portrait->performInvulnerableAnim();
        delayedCall(Config::getConfig()->getDefaultAttackPortraitAnimDuration(), this, &BattleEngine::checkIfBattleOver,
                    !brutality);
    } else {
        // Worked out before modifyHP changes the hit points. With 20 in the level, an owner at 14
        // who takes 5 is left with 9, which is no more than half, and the blood effect shows.
        const int remaining = defender->getHP() - damage;
        defender->modifyHP(-damage, brutality);
        if (!mIsOwnerTurn && remaining <= mLevelDef->getHP() / 2) mBattleScreen->showBloodScreenEffect();
    }

    // The list is empty for a brutal blow, whose unit has already made its movement.
    for (const auto& attacker : attackers) {
        attacker->performAttackMovement(/*forward=*/true, {this, &BattleEngine::takeCardsInBattleToTheGround});
        shootAt(attacker, shielded ? portrait->getInvulnerableSprite() : portrait->getFrameContainer());
    }
}

// Those that attacked the player have no partner, and come down while the hand is being returned.
bool BattleEngine::isEngaged(const KDCard& card) const {
    return card.getFightingWithCard() || (mBattleStateId == BATTLE_STATE_DEALING_CARDS && card.isAttacking());
}

// Besides engaged cards this lowers whoever still has a shadow, which includes raised units whose
// attack link was cleared in the meantime.
void BattleEngine::takeCardsInBattleToTheGround() {
    for (const auto& card : getAllFightCards()) {
        if (isEngaged(*card) || card->getShadow()) SpecialFX::zoomOut(card);
    }
}

void BattleEngine::checkCardsKilledInCombat(bool all) {
    for (const auto& card : getAllFightCards()) {
        // A raised unit without damage has no blow to make that would bring it down, so it is
        // lowered here.
        const bool raisedForNothing = card->getShadow() && card->getDamage() <= 0;
        if (all || isEngaged(*card) || raisedForNothing) SpecialFX::zoomOut(card, {}, /*landingSound=*/false);
        // Must come after isEngaged, which reads the very link that is cleared here. All cards are
        // cleared, including those that are not lowered.
        card->setIsAttacking(false, nullptr);
    }
}

void BattleEngine::onOpponentCardDefeatedTrackScore(const Ref<KDUnit>& unit) {
    InstanceMng::getScoreMng()->trackAction(
        ScoreMng::getDestroyAction(unit->getCardDef()->getTier(), unit->hasAttachments()));
}

// Cards that sit in no socket belong to no column and are left out.
Cards BattleEngine::getBFCardsByColumnIndex(int column, const CardMap& cards) {
    Cards inColumn;
    for (const auto& [id, card] : cards) {
        const auto socket = card->getAttachedToSocket();
        if (socket && socket->getColumnIndex() == column) inColumn.push_back(card);
    }
    return inColumn;
}

// Negative counts become 0, and the shield on the screen follows the stored count, so both are to
// be changed through here.
void BattleEngine::setTurnsWithoutTakingDamage(int turns) {
    mTurnsWithoutTakingDamage = std::max(turns, 0);
    mBattleScreen->showInvulnerableShield(mTurnsWithoutTakingDamage > 0);
}

}  // namespace brackmoor
