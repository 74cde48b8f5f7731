// KDBattleScreen: dealing and returning hands, the closing sweep, and the time that a played card takes.

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/boosts/Boost.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/view/anims/CardAnimation.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

// How long one card's move takes, and how long after the one before it starts.
constexpr double HAND_MOVE_SECONDS = 0.3;
// Shorter than one move, so neighbours overlap: the second card starts at 0.2 s, while the first
// lands at 0.3 s.
constexpr double HAND_STAGGER_SECONDS = 0.2;
constexpr double SWEEP_MOVE_SECONDS = 0.5;
constexpr double SWEEP_STAGGER_SECONDS = 0.1;

void playDealSound() {
    SoundManager::getInstance().playSound(Constants::SOUND_CARD_TO_ACTION_DECK, SoundManager::TYPE_SFX);
}

/// The cards stay in the hand until they are removed from it.
Cards putHandBackInDeck(UserBattleInfo& side) {
    Cards hand;
    // The catalog is only read in this loop. Callers take the cards out of it afterwards, going by
    // the returned list, so it never changes while it is being walked.
    for (const auto& [slot, card] : side.getPlayableCardsCatalog()) {
        card->setTouchable(false);
        // The turn may run out while an attachment, held over a unit, shows that unit's tier.
        const auto attachment = as<KDAttachment>(card);
        // An attachment goes back under its tier 1 sku, whatever tier it shows; other cards go
        // back under their current definition. Each counts as one copy.
        side.addCardSkuToCatalogs((attachment ? attachment->getDefOfTier(1) : card->getCardDef())->getSku(), 1);
        hand.push_back(card);
    }
    return hand;
}

// The four configured durations always count. An ability that is found can add the longest card
// animation, if it has one and animations are switched on, and its own extra delay.
double getOrderPlaybackTime(const std::string& abilitySku) {
    const auto config = Config::getConfig();
    double seconds = config->getDefaultActionMoveToCenterAnimDuration() + config->getDefaultActionAnimDuration() +
                     config->getDefaultAbilityAnimDuration() + config->getDefaultDeathAnimDuration();
    if (const auto ability = InstanceMng::getAbilitiesDefMng()->getDefBySku(abilitySku)) {
        if (ability->hasAnimation() && config->getShowAbilitiesAnimations()) seconds += CardAnimation::MAX_DURATION;
        seconds += AbilitiesDefMng::getOnTargetSelectedExtraDelay(ability->getKeyName());
    }
    return seconds;
}

}  // namespace

// Dealing

void KDBattleScreen::dealOwnerCardsToDeck(const Ref<Boost>& boost) {
    if (mBattleEngine->getNextHandDealTopCards()) {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_BOOST_BEST_HAND_DEALING"));
    }
    if (boost) mBattleEngine->resetBoostWaitingForResource();

    const auto hand = takeNextHand(mBattleEngine->getOwnerBattleInfo(), mOwnerSideDeckSocketCatalog, 0);
    // Cleared only once the hand has been taken, so the flag holds for this deal and the log text
    // above is not shown again at the next.
    mBattleEngine->setNextHandDealTopCards(false);
    promoteFirstUnit(hand);
    // In an ordinary deal the last card to land moves the engine on. With a boost the state stays
    // as it is, and onReshuffled() ends the deal instead.
    if (!boost) return slideIntoSockets(hand, {mBattleEngine, &BattleEngine::changePlayersState});

    // A reshuffle happens during the moves, when a card could be snatched out of the air.
    lockUI(true);
    slideIntoSockets(hand, {this, &KDBattleScreen::onReshuffled, boost});
}

void KDBattleScreen::onReshuffled(const Ref<Boost>& boost) {
    // Must come before onExecuted(): while the flag is set isBoardHeld() is true, and a
    // lockUI(false) made from there would return without enabling anything.
    mReshuffling = false;
    boost->onExecuted();
}

// The computer's hand waits above the stage, and a card joins the screen only when it is played.
void KDBattleScreen::dealOpponentCardsToDeck() {
    int slot = 0;
    for (const auto& sku : mBattleEngine->getNextHand()) {
        const auto card = drawCard(sku, mBattleEngine->getOpponentBattleInfo(), slot++, nullptr);
        // A card 200 high waits at y = -240, a fifth of its height further out than its own size.
        if (card) card->setPosition(stageWidth() / 2, -1.2 * card->getHeight());
    }
    mBattleEngine->resetNextHandArr();
    mBattleEngine->changePlayersState();
}

// Answers none, with side and screen untouched, when the sku makes no card. Otherwise the card
// belongs to the side's hand at once, but becomes a child of the screen only if it has a socket.
Ref<KDCard> KDBattleScreen::drawCard(const std::string& sku, const Ref<UserBattleInfo>& side, int slot,
                                     const Ref<KDCardSocket>& socket) {
    auto card = InstanceMng::getCardsMng()->createCard(sku);
    if (!card) return nullptr;

    card->setParentUserBattleInfo(side);
    card->setBattleSceneParent(this);
    card->setPlayableCardId(slot);
    side->addPlayableCard(card);
    if (socket) addChild(card);
    card->setAttachedToSocket(socket, {.reseat = true});
    return card;
}

Ref<KDCard> KDBattleScreen::seatInHand(const std::string& sku, const Ref<UserBattleInfo>& side, int slot,
                                       const SocketMap& sockets, double startY) {
    const auto socket = getCardSocketByIndex(slot, sockets);
    // The socket is checked first, because drawCard() would already have added the card to the
    // side's hand.
    auto card = socket ? drawCard(sku, side, slot, socket) : nullptr;
    if (!card) return nullptr;
    card->setSize(socket->getWidth(), socket->getHeight());
    // Set after drawCard() has attached the card, so that the slide starts from here, beyond the
    // left edge, whatever position the attaching gave it.
    card->setPosition(-card->getWidth(), startY);
    return card;
}

Cards KDBattleScreen::takeNextHand(const Ref<UserBattleInfo>& side, const SocketMap& sockets, double startY) {
    Cards hand;
    int slot = 0;
    for (const auto& sku : mBattleEngine->getNextHand()) {
        // The slot advances even when no card is made, so later cards keep their places: if the
        // second sku fails, the third still goes to slot 2.
        if (const auto card = seatInHand(sku, side, slot++, sockets, startY)) {
            hand.push_back(card);
        } else {
            // A sku that could not be seated returns to the deck's catalogs, or the side would
            // lose that card for the rest of the battle.
            side->addCardSkuToCatalogs(sku, 1);
        }
    }
    mBattleEngine->resetNextHandArr();
    return hand;
}

// The promotion boost waits for a hand with a unit that can use it.
void KDBattleScreen::promoteFirstUnit(const Cards& hand) {
    const int tier = mBattleEngine->getNextHandIncreasesRank();
    if (tier == BattleEngine::NONE) return;

    // Orders, attachments and top-tier units are passed over. In a hand of an order, a top-tier
    // unit and two lower units, the third card is promoted.
    const auto unit = std::ranges::find_if(hand, [](const auto& card) { return card->isUnit() && !card->isTopTier(); });
    if (unit == hand.end()) return;
    (*unit)->promoteCardFree(tier);
    mBattleEngine->setNextHandIncreasesRank(BattleEngine::NONE);
}

void KDBattleScreen::slideIntoSockets(const Cards& hand, const Callback<>& onLanded) {
    // With no card there is no transition to carry the callback, and the turn would stop here.
    if (hand.empty()) return onLanded();
    for (const auto& card : hand) {
        // The delay follows the slot, not the place in the list, so an unfilled slot leaves a
        // pause. The last card has the highest slot and lands last: slot 4 starts at 0.8 s and
        // lands at 1.1 s, when `onLanded` runs.
        const double delay = HAND_STAGGER_SECONDS * card->getPlayableCardId();
        delayedCall(delay + HAND_MOVE_SECONDS, &playDealSound);
        SpecialFX::createTransition(card, card->getAttachedToSocket()->getVisualComponentCoords(), HAND_MOVE_SECONDS,
                                    delay, card == hand.back() ? onLanded : nullptr);
    }
}

// Returning

void KDBattleScreen::returnOwnerCardsToDeck(const Ref<Boost>& boost) {
    // Keeps isBoardHeld() true from here until onReshuffled(), through the slide out, the loading
    // and the new deal, so that no unlocking in between frees the board.
    mReshuffling = boost != nullptr;
    const auto drawAgain = [this, boost] {
        mBattleEngine->loadNextCardsHandResources(
            boost, {this, &KDBattleScreen::onNextCardsHandResourcesLoadedCalledFromBoost});
    };
    slideOutOfHand(*mBattleEngine->getOwnerBattleInfo(),
                   boost ? Callback<>(this, drawAgain) : Callback<>(mBattleEngine, &BattleEngine::changePlayersState));
}

void KDBattleScreen::onNextCardsHandResourcesLoadedCalledFromBoost() {
    showLoadingIcon(false, true);
    // The engine is gone if the screen was reset during the load. The callback carries no
    // argument, so the boost is fetched back from the engine that kept it.
    if (mBattleEngine) dealOwnerCardsToDeck(mBattleEngine->getBoostWaitingForResource());
}

void KDBattleScreen::returnOpponentCardsToDeck() {
    const auto side = mBattleEngine->getOpponentBattleInfo();
    // This hand was never added to the screen, so nothing slides, and the engine moves on within
    // the same call.
    for (const auto& card : putHandBackInDeck(*side)) side->removeCardFromPlayableCardsCatalog(card);
    mBattleEngine->changePlayersState();
}

void KDBattleScreen::slideOutOfHand(UserBattleInfo& side, const Callback<>& onGone) {
    const auto hand = putHandBackInDeck(side);
    if (hand.empty()) return onGone();

    double delay = 0;
    for (const auto& card : hand) {
        // Each card leaves its side as its own slide ends. The last one is removed before `onGone`
        // runs, so the engine moves on with the whole hand gone.
        const auto onOffStage = [this, card, then = card == hand.back() ? onGone : nullptr] {
            removeReturnedCard(card);
            then();
        };
        SpecialFX::createTransition(card, {-card->getWidth(), stageHeight() / 2}, HAND_MOVE_SECONDS, delay,
                                    {this, onOffStage});
        delay += HAND_STAGGER_SECONDS;
    }
}

void KDBattleScreen::removeReturnedCard(const Ref<KDCard>& card) {
    if (const auto side = card->getParentUserBattleInfo()) {
        // A unit on the battlefield is listed among the side's fighters; any other card is looked
        // for in the hand. The closing sweep brings both kinds here.
        card->isUnit() && card->isOnBF() ? side->removeFightCardFromBattlefield(card)
                                         : side->removeCardFromPlayableCardsCatalog(card);
    }
    const auto socket = card->getAttachedToSocket();
    // The socket is emptied only if it still holds this card, so a card that has since taken the
    // place keeps it.
    if (socket && socket->getParentCard() == card) socket->setParentCard(nullptr);
    card->removeCardElemsFromDisplayList();
}

// The closing sweep

double KDBattleScreen::performCardsLeavingFX(double delay, const Callback<>& onSwept) {
    const KDCoordinate handExit{-200, stageHeight() / 2};
    const double rightExit = stageWidth() + 50;

    // `delay` is a running total shared by all the calls below. An empty socket returns before
    // adding to it and so leaves no gap in the sweep.
    const auto sweep = [&](const Ref<KDCard>& card, const KDCoordinate& exit) {
        if (!card) return;
        card->setTouchable(false);
        delay += SWEEP_STAGGER_SECONDS;
        SpecialFX::createTransition(card, exit, SWEEP_MOVE_SECONDS, delay,
                                    {this, &KDBattleScreen::removeReturnedCard, card});
    };
    const auto sweepAll = [&](const SocketMap& sockets, const KDCoordinate& exit) {
        for (const auto& [index, socket] : sockets) sweep(socket->getParentCard(), exit);
    };
    sweepAll(mOwnerSideDeckSocketCatalog, handExit);
    sweepAll(mOwnerBFSocketCatalog, {rightExit, stageHeight() / 1.5});
    sweepAll(mOpponentBFSocketCatalog, {rightExit, stageHeight() / 3});
    sweepAll(mOpponentSideDeckSocketCatalog, handExit);
    sweep(mEnemyActionBeingTriggered, handExit);

    // The end of the last card's move. From a delay of 0.5 with ten cards, the last starts at 1.5
    // s and the answer is 2.0; with no cards it is 1.0.
    const double seconds = delay + SWEEP_MOVE_SECONDS;
    if (onSwept) delayedCall(seconds, onSwept);
    return seconds;
}

// Pacing

double KDBattleScreen::getReproductionDelayTimeForCard(const Ref<KDCard>& card, bool isPromotion,
                                                       const std::string& abilitySku) const {
    const auto config = Config::getConfig();
    // `isPromotion` matters only to units and `abilitySku` only to orders. A promotion takes just
    // its own animation, without the time on show or that of the triggered abilities.
    switch (card->getType()) {
        case KDCard::TYPE_UNIT:
            if (isPromotion) return config->getDefaultPromoteAnimDuration();
            return RESUMED_STD_CARD_PLAYBACK_TIME + card->calculateTimeEllapsedForTriggeringAbilities();
        case KDCard::TYPE_ATTACHMENT:
            return RESUMED_STD_CARD_PLAYBACK_TIME + config->getDefaultTriggerAttachmentFadeOffDuration() +
                   card->calculateTimeEllapsedForTriggeringAbilities();
        case KDCard::TYPE_ACTION: return getOrderPlaybackTime(abilitySku);
        default: return 0;
    }
}

}  // namespace brackmoor
