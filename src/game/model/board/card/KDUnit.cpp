/*
 * Runs a battlefield unit together with the attachments it carries. Questions about damage and
 * abilities go to the KDCard base first and then to the attachments, so what they lend is worked
 * out at each call. Defense is instead one stored figure that already includes their share, so
 * adding, removing or promoting attachments has to correct it. When that figure reaches 0 on the
 * battlefield, setDefense marks the unit as dying and scheduleDefeat calls onCardDefeated after
 * the death animation.
 */
#include "game/model/board/card/KDUnit.h"

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/LevelDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/utils/SpecialFX.h"

namespace brackmoor {

// Attachments

void KDUnit::addAttachment(const Ref<KDAttachment>& attachment) {
    mAttachments.push_back(attachment);
    // Added to the current figure, so earlier harm stays: a unit hurt down to 2 that takes an
    // attachment of 3 stands at 5.
    setDefense(getDefense() + attachment->getDefense());
    refreshUnitStatsAfterAttachment();
}

void KDUnit::removeUniqueAttachment(const Ref<KDAttachment>& attachment) {
    const int defense = attachment->getDefense();
    // The argument may refer to an element of mAttachments itself, which erasing shifts about, so
    // the comparison uses a copy. If the attachment is not carried, nothing is erased and no
    // defense is lost.
    if (std::erase(mAttachments, Ref<KDAttachment>(attachment)) > 0) loseDefenseOfAttachments(defense);
}

void KDUnit::removeAllAttachments() {
    // Summed before the list is cleared, since afterwards it would come to 0.
    const int defense = getDefenseGainedByAttachments();
    mAttachments.clear();
    loseDefenseOfAttachments(defense);
}

void KDUnit::loseDefenseOfAttachments(int defense) {
    // Held at 0 because setDefense takes exactly 0 as death: a unit with 2 left that loses 3 must
    // come to 0, not -1.
    updateStatsAfterAttack(std::max(getDefense() - defense, 0));
    refreshUnitStatsAfterAttachment();
}

bool KDUnit::hasAttachment(std::string_view sku) const {
    return std::ranges::any_of(mAttachments, [sku](const auto& each) { return each->getCardDef()->getSku() == sku; });
}

int KDUnit::getDamage() const {
    int damage = KDCard::getDamage();
    for (const auto& attachment : mAttachments) damage += attachment->getDamage();
    return damage;
}

int KDUnit::getDefenseGainedByAttachments() const {
    int defense = 0;
    for (const auto& attachment : mAttachments) defense += attachment->getDefense();
    return defense;
}

int KDUnit::getUpdatedCompositeDefense() const {
    return getCardDef()->getDefense() + getDefenseGainedByAttachments();
}

void KDUnit::initializeCard(DefRef<CardDef> def, bool refresh) {
    KDCard::initializeCard(def, refresh);
    // A first set-up, or a unit without attachments, needs nothing beyond the base class.
    if (!refresh || !hasAttachments()) return;

    for (const auto& attachment : mAttachments) attachment->promoteCard();
    // Counts from the new record and not from the current figure, so harm taken before a promotion
    // is forgotten: a record of 4 with attachments of 1 and 2 gives 7.
    setDefense(getUpdatedCompositeDefense());
    refreshUnitStatsAfterAttachment();
}

void KDUnit::setIsAttacking(bool attacking, const Ref<KDCard>& partner) {
    KDCard::setIsAttacking(attacking, partner);
    for (const auto& attachment : mAttachments) attachment->setIsAttacking(attacking, partner);
}

void KDUnit::increaseTurnsAlive() {
    KDCard::increaseTurnsAlive();
    for (const auto& attachment : mAttachments) attachment->increaseTurnsAlive();
}

void KDUnit::removeCardElemsFromDisplayList(bool dispose) {
    // The member is emptied before the loop starts, and the temporary keeps the attachments alive
    // until it ends. Whatever the calls reach therefore finds a unit that carries nothing.
    for (const auto& attachment : std::exchange(mAttachments, {})) attachment->removeCardElemsFromDisplayList(dispose);
    mConditionIcons.clear();
    KDCard::removeCardElemsFromDisplayList(dispose);
}

// Abilities

AbilityRefs KDUnit::getUsableAbilitiesFromAttachments() const {
    AbilityRefs usable;
    for (const auto& attachment : mAttachments) {
        for (const auto& ability : attachment->getAbilities()) {
            const auto def = ability->getAbilityDef();
            const bool taken =
                std::ranges::any_of(usable, [def](const auto& each) { return each->getAbilityDef() == def; });
            // The qualified call looks only at the unit's own abilities. With attachments lending
            // A and B, then B and C, to a unit that has C itself, the result is A and B, both from
            // the first.
            if (!taken && !KDCard::getAbilityByAbSku(def->getSku())) usable.push_back(ability);
        }
    }
    return usable;
}

AbilityRefs KDUnit::getCompositeAbilitiesVector() const {
    // This is a copy, so the unit's own list does not grow by what is appended.
    auto abilities = getAbilities();
    std::ranges::copy(getUsableAbilitiesFromAttachments(), std::back_inserter(abilities));
    return abilities;
}

DefRef<AbilityDef> KDUnit::getAbilityDefByKeyName(std::string_view keyName) const {
    if (const auto own = KDCard::getAbilityDefByKeyName(keyName)) return own;
    for (const auto& attachment : mAttachments) {
        if (const auto lent = attachment->getAbilityDefByKeyName(keyName)) return lent;
    }
    return nullptr;
}

Ref<Ability> KDUnit::getAbilityByAbSku(std::string_view sku, bool withAttachments) const {
    // Without withAttachments the search ends here, even when it found nothing; otherwise the
    // unit's own ability goes before a lent one.
    if (auto own = KDCard::getAbilityByAbSku(sku); own || !withAttachments) return own;
    for (const auto& attachment : mAttachments) {
        if (auto lent = attachment->getAbilityByAbSku(sku)) return lent;
    }
    return nullptr;
}

// The icons of the attachments' abilities stand above the unit's own.
void KDUnit::createAbilitiesIcons() {
    const auto lent = getUsableAbilitiesFromAttachments();
    // Starts at the top slot and counts down: with two own and two lent abilities the lent ones
    // take 4 and 3, which leaves 2 and 1 to the base class.
    int slot = static_cast<int>(getAbilities().size() + lent.size());
    for (const auto& ability : lent) InstanceMng::getCardsMng()->createAbilityIcon(this, ability, slot--, true);
    KDCard::createAbilitiesIcons();
}

// Placement

bool KDUnit::beginsOnAttackLane() const {
    return getCardDef().as<UnitDef>()->getBeginsOnAttackLane();
}

bool KDUnit::isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool /*showMessages*/) {
    if (!socket->isEmpty()) return false;
    // In its first turn a unit may go to the support row, or straight to the attack lane if its
    // record allows that. Later only an ability lets it change place.
    return (getTurnsAlive() == 0 && (socket->isSupportSocket() || beginsOnAttackLane())) ||
           abilityAllowsMovement(socket);
}

bool KDUnit::canCardBeMoved() const {
    return KDCard::canCardBeMoved() || (getTurnsAlive() == 0 && beginsOnAttackLane()) || abilityAllowsMovement();
}

bool KDUnit::isCardSocketRectification() const {
    return isOnBF() && (getTurnsAlive() == 0 || abilityAllowsMovement());
}

void KDUnit::highlightPlayableSocketsVector() {
    KDCard::highlightPlayableSocketsVector();
    highlightAttachableSockets();
}

void KDUnit::setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how) {
    KDCard::setAttachedToSocket(socket, how);
    // Reads the member after the base call, so the attachments share whatever socket the unit
    // ended up with, null included.
    for (const auto& attachment : mAttachments) attachment->mAttachedToSocket = mAttachedToSocket;
}

void KDUnit::revertCardToActionDeck() {
    for (const auto& attachment : std::exchange(mAttachments, {})) attachment->revertCardToActionDeck();
    KDCard::revertCardToActionDeck();
}

void KDUnit::performAttackToSupportMovement() {
    constexpr double SLIDE_SECONDS = 1;
    if (isMovableFromAttackLaneToSupportLane()) {
        const auto socket = getEmptySupportSocketForAttackCard();
        // The new socket is taken before the slide starts, so the rules already see the unit there
        // while it is still moving on screen.
        setAttachedToSocket(socket, {.reseat = true, .forced = true});
        SpecialFX::createTransition(this, socket->getVisualComponentCoords(), SLIDE_SECONDS);
    }
    // Added to what is left: 0 becomes 1 and 1 becomes 2. isKeptBack holds while this is above 0.
    setTurnsAmountWithoutMovingToAttackLane(mTurnsAmountWithoutMovingToAttackLane + 1);
}

// Fighting

bool KDUnit::isArtillery() const {
    return hasAbility(AbilitiesMng::SPECIAL_ARTILLERY);
}

bool KDUnit::isAirUnit() const {
    return hasAbility(AbilitiesMng::SPECIAL_FLIGHT);
}

bool KDUnit::canAttackFromCurrentPosition() const {
    const bool oneRow = InstanceMng::getBattleEngine()->getLevelDef()->getRowsAmount() == 1;
    // On a one-row board every socket counts as support, so without that exception only artillery
    // could attack there.
    const bool inReach = !isOnSupportLane() || oneRow || isArtillery();
    // Compared with 0 and not with "above 0", so PERMANENT (-1) also keeps the unit from
    // attacking.
    return inReach && !isOnSummonCooldown() && mTurnsToBeAbleToAttack == 0 &&
           !hasAbility(AbilitiesMng::SPECIAL_FORTIFICATION);
}

bool KDUnit::canBeBlockedBy(const KDCard& defender) const {
    if (isUnblockable()) return false;
    return !isAirUnit() || defender.hasAbility(AbilitiesMng::SPECIAL_FLIGHT) ||
           defender.hasAbility(AbilitiesMng::SPECIAL_AIRDEFENSE);
}

int KDUnit::getExtraDefenseGainedByAbilities(const Ref<KDCard>& attacker) const {
    // An invulnerable unit gains as much defense as the attacker deals, so a hit of 5 is met by 5
    // extra.
    return KDCard::getExtraDefenseGainedByAbilities(attacker) + (mTurnsInvulnerable > 0 ? attacker->getDamage() : 0);
}

// Death

void KDUnit::setDefense(int defense) {
    // The flag lets a death be counted and scheduled only once, however often 0 is set again. Off
    // the battlefield a defense of 0 is merely stored.
    if (defense == 0 && !mDieOnEndTurn && isOnBF()) {
        mDieOnEndTurn = true;
        if (isEnemyCard()) {
            InstanceMng::getTargetMng()->addCardKilled(this);
            InstanceMng::getBattleEngine()->onOpponentCardDefeatedTrackScore(this);
        }
        scheduleDefeat();
    }
    KDCard::setDefense(defense);
}

void KDUnit::scheduleDefeat() {
    // A second request replaces the pending one, so the defeat runs once, timed from the latest
    // call.
    killDelayedCallsTo(this, &KDUnit::onCardDefeated);
    delayedCall(Config::getConfig()->getDefaultDeathAnimDuration(), this, &KDUnit::onCardDefeated);
}

void KDUnit::onCardDefeated() {
    // First, because with effects off the unit is taken apart at once, and its attachments with it.
    for (const auto& attachment : mAttachments) attachment->detachCard();
    KDCard::onCardDefeated();

    const auto engine = InstanceMng::getBattleEngine();
    const auto waiting = engine->getAbilityWaitingForTarget();
    // This unit may have been the last target the ability could pick, so the ability checks again
    // after the defeat, but only in the local player's turn.
    if (waiting && engine->isLocalTurn()) waiting->giveUpIfNothingToPick();
}

}  // namespace brackmoor
