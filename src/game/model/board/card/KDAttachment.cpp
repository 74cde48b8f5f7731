/*
 * Fits a piece of equipment to a unit, at the tier of that unit. A drop is checked for fit and
 * price, then paid for at once, but the card joins the unit only after a delay and a fade, when
 * the state of the unit is looked at again. The tiers are collected once in `init`, and the card
 * changes its definition among them while it is dragged, when it joins and when it goes back. Its
 * first tier is what returns to the deck.
 */
#include "game/model/board/card/KDAttachment.h"

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/battle/SubCategoriesMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/AttachmentDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/cards/blocks/AttachmentsInfoBlock.h"
#include "game/view/components/LogPanel.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {
namespace {

constexpr int FIRST_TIER = 1;

Ref<KDUnit> getUnitOn(const Ref<KDCardSocket>& socket) {
    return socket ? as<KDUnit>(socket->getParentCard()) : nullptr;
}

Ref<KDBattleScreen> getScreen() {
    return InstanceMng::getBattleEngine()->getBattleScreen();
}

}  // namespace

void KDAttachment::init() {
    // Follows the upgrades from the card's own definition, so the first entry is the tier it
    // started with. `getDefOfTier` and `detachCard` need this list to be filled.
    for (auto def = getCardDef(); def; def = def->getUpgradeDef()) mTiers.push_back(def);
    KDCard::init();
}

// Tiers

DefRef<CardDef> KDAttachment::getDefOfTier(int tier) const {
    // Tiers count from 1 and entries from 0. With three tiers, 0 gives the first and 5 the third,
    // so a unit of a higher tier than the card knows gets the best one there is.
    return mTiers.at(static_cast<std::size_t>(std::clamp(tier, FIRST_TIER, static_cast<int>(mTiers.size())) - 1));
}

void KDAttachment::changeCardDefTemporarily(int tier) {
    // Dragging calls this again and again, so the card is rebuilt only when the definition really
    // changes.
    if (const auto def = getDefOfTier(tier); def != getCardDef()) initializeCard(def, true);
}

void KDAttachment::promoteCard() {
    const auto next = getCardDef()->getUpgradeDef();
    // At the last tier there is nothing to promote to, and the card stays as it is.
    if (!next) return;
    onCardPromote(next);
    initializeCard(next, true);  // at once, since the unit is about to add up its new stats
}

// What it fits, and at what price

int KDAttachment::getCostOn(const KDUnit& unit) {
    // The ability takes one point off: a cost of 2 becomes 1, and a cost of 1 becomes free.
    return unit.getNextAttachmentCost() - (unit.hasAbility(AbilitiesMng::SPECIAL_WELLEQUIPED) ? 1 : 0);
}

bool KDAttachment::isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool showMessages) {
    const auto unit = getUnitOn(socket);
    // An empty socket, a card that isn't a unit and a dead unit all get the same general message.
    const auto refusal = unit && unit->isAlive() ? findRefusal(*unit) : TextManager::getText("TID_LOG_SOCKET_ATTACH");
    if (refusal && showMessages) InstanceMng::getLogPanel()->setLogText(*refusal);
    return !refusal;
}

// Returns the first reason against the unit, or nothing if the card fits, so the order of the
// tests decides which message the player reads.
std::optional<std::string> KDAttachment::findRefusal(const KDUnit& unit) const {
    const auto unitDef = unit.getCardDef();
    if (unit.getAttachmentsAmount() >= MAX_ATTACHMENTS_AMOUNT) return TextManager::getText("TID_LOG_ATTACH_NOSLOT");
    // Looks for the card as it would be at the unit's tier, because that is the form in which
    // attachments join. Comparing the current sku could miss a twin.
    if (unit.hasAttachment(getDefOfTier(unitDef->getTier())->getSku())) {
        return TextManager::getText("TID_LOG_ATTACH_DUPLICATE");
    }

    const auto& fits = getCardDef().as<AttachmentDef>()->getAttachedToSubcategorySku();
    if (!Utils::isAnySubcategorySkuAllowed(unitDef->getSubCategorySku(), fits)) {
        const auto names = InstanceMng::getSubCategoriesMng()->getSubcategoriesNamesByDefSku(fits);
        return TextManager::replaceParameters("TID_LOG_ATTACH_SCATEGORY", {names});
    }

    // Only a card with this ability is tied to a faction; without it the unit's faction doesn't
    // matter.
    const auto equip = getAbilityDefByKeyName(AbilitiesMng::SPECIAL_EQUIP);
    if (equip && equip->getFactionSku() != unitDef->getFactionSku()) {
        const auto faction = InstanceMng::getFactionsDefMng()->getDefBySku(equip->getFactionSku());
        return TextManager::replaceParameters("TID_LOG_ATTACH_FACTION", {faction ? faction->getName() : "xxx"});
    }
    return std::nullopt;
}

// Dragging

void KDAttachment::highlightPlayableSocketsVector() {
    KDCard::highlightPlayableSocketsVector();
    highlightAttachableSockets(Rgba{0, 1, 0, 1}, Rgba{0, 1, 0, 0});
}

void KDAttachment::onTouch(TouchEvent& event) {
    // Within the unit's info block a tap is the only gesture that counts. Returning here keeps the
    // card from being dragged out of it.
    if (as<AttachmentsInfoBlock>(getParent())) {
        if (event.isSingleTap(this)) zoomInFromUnitView();
        return;
    }
    KDCard::onTouch(event);
    if (isMoving() && !getDisableIntersections()) previewTierOfHoveredUnit();
}

void KDAttachment::zoomInFromUnitView() {
    const auto screen = getScreen();
    const auto shown = screen->getSelectedCard();
    // The view moves from a zoomed card to this one, so there must be such a card, and this one
    // must not be zoomed already.
    if (Root::assets()->isLoading() || isZoomedIn() || !shown || !shown->isZoomedIn()) return;

    SpecialFX::zoomOut(shown);
    screen->setSelectedCard(this);
    SpecialFX::zoomIn(this);
}

void KDAttachment::previewTierOfHoveredUnit() {
    const auto unit = getUnitOn(findDropSocket());
    // Away from a unit the card falls back to its first tier, so the preview never outlasts the
    // hover.
    changeCardDefTemporarily(unit ? unit->getCardDef()->getTier() : FIRST_TIER);
}

void KDAttachment::onNoIntersectionFound() {
    // Undoes the preview before the base class deals with the failed drop.
    changeCardDefTemporarily(FIRST_TIER);
    KDCard::onNoIntersectionFound();
}

void KDAttachment::checkIntersection(const Ref<KDCardSocket>& socket) {
    const auto unit = getUnitOn(socket);
    // The socket must hold a unit here, as the result is used without a test. A price of 0 skips
    // the question about action points, so a free attachment can be played with none left.
    const int cost = getCostOn(*unit);
    if (cost == 0 || InstanceMng::getBattleEngine()->canPlayerDoMoreActions(cost)) {
        changeCardDefTemporarily(unit->getCardDef()->getTier());
        setAttachedToSocket(socket);
        InstanceMng::getLogPanel()->removeLog();
        return SpecialFX::zoomOut(this);
    }

    if (unit->hasAttachments()) {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_LOG_ATTACH_COST_2"));
    } else {
        refuseForLackOfPoints();
    }
    onNoIntersectionFound();
}

// Joining the unit

void KDAttachment::setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how) {
    std::optional<std::string> recordedFrom;
    // Taken before the card leaves its socket, while the old place is still known. It travels
    // through both waits to `onAttachmentActivate`, which needs it for the record.
    if (checkIfNeedsToBeStoredInSaveObj(how)) recordedFrom = getOldSocketIndexCode();

    leaveSocket(how);
    mAttachedToSocket = socket;
    // Reseating only changes the card's place: no score, no cost and no fade.
    if (how.reseat) {
        if (socket && !socket->isBattlefieldSocket()) socket->setParentCard(this);
        return;
    }

    if (isScored(how)) {
        InstanceMng::getScoreMng()->trackAction(ScoreMng::PLAY_ATTACHMENT);
        InstanceMng::getTargetMng()->addCardPlayed(this);
    }
    const auto unit = getUnitOn(socket);
    // The price is worked out before the unit gains the attachment, so it is the same one that
    // `checkIntersection` tested.
    InstanceMng::getBattleEngine()->notifyActionDone(getCostOn(*unit));

    // Stays on through the delay and the fade, until `onAttachmentActivate` turns it off.
    getScreen()->setCardAnimsON(true);
    setTouchable(false);
    delayedCall(Config::getConfig()->getDefaultTriggerOnAttachedAbilitiesDuration(), this, &KDAttachment::fadeIntoUnit,
                unit, recordedFrom);
    SoundManager::getInstance().playSound(Constants::SOUND_ITEM_ATTACHED, SoundManager::TYPE_SFX);
}

void KDAttachment::fadeIntoUnit(const Ref<KDUnit>& unit, const std::optional<std::string>& recordedFrom) {
    fadeOut(Config::getConfig()->getDefaultTriggerAttachmentFadeOffDuration(),
            {this, &KDAttachment::onAttachmentActivate, unit, recordedFrom});
}

void KDAttachment::onAttachmentActivate(const Ref<KDUnit>& unit, const std::optional<std::string>& recordedFrom) {
    const auto screen = getScreen();
    // Read now, because the card may take over the unit's present socket below, while the record
    // is to name the one it was dropped on.
    const int socketIndex = mAttachedToSocket->getSocketIndex();
    screen->setSelectedCard(nullptr);
    unHighlightAllPlayableItems();
    retire();

    // An ability that was still under way may have moved the unit, promoted it or killed it.
    const bool joins = unit->isAlive() && unit->isOnBF();
    if (joins) {
        // The unit may have changed tier during the wait, so the tier is set again before its
        // stats are counted in.
        changeCardDefTemporarily(unit->getCardDef()->getTier());
        mAttachedToSocket = unit->getAttachedToSocket();
        unit->addAttachment(this);
        setIsOnBattlefield(true, isEnemyCard());
    }
    // Recorded whether or not the card joins, and before its abilities are triggered.
    if (recordedFrom) PvPConnectionMng::storeBFCard(*this, *recordedFrom, socketIndex);

    if (joins) {
        triggerOnAttachedAbilities();
    } else {
        detachCard();
    }
    screen->setCardAnimsON(false);
}

void KDAttachment::triggerOnAttachedAbilities() {
    KDCard::triggerOnAttachedAbilities();
    if (!hasAbility(AbilitiesMng::SPECIAL_DEPLOY)) return;

    const auto unit = getUnitOn(mAttachedToSocket);
    // The unit moves up first; then both counters are cleared, so neither its summon cooldown nor
    // an effect that kept it back holds it any longer.
    InstanceMng::getBattleEngine()->performSupportToAttackMovement(true, Cards{unit});
    unit->updateSummonCooldown(0);
    unit->setTurnsAmountWithoutMovingToAttackLane(0);
}

// Leaving it

void KDAttachment::detachCard(bool keepOutOfDeck) {
    leaveBoard();
    // Takes the sku from the list, not from the current definition, or a card played on a unit of
    // tier 3 would return to the deck as tier 3.
    if (!keepOutOfDeck) getParentUserBattleInfo()->addCardSkuToCatalogs(mTiers.front()->getSku(), 1);
}

void KDAttachment::revertCardToActionDeck() {
    // Done first, while the socket still leads to the unit. After that the card is made touchable
    // again, which `setAttachedToSocket` had ended.
    if (const auto unit = getUnitOn(mAttachedToSocket)) unit->removeUniqueAttachment(this);
    changeCardDefTemporarily(FIRST_TIER);
    addEventListeners();
    setTouchable(true);
    KDCard::revertCardToActionDeck();
}

}  // namespace brackmoor
