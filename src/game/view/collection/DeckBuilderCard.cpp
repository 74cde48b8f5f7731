/*
 * Lets the player look at a card of the collection or drag a copy of it to the open deck panel.
 * onTouch() sorts the touches into a drag, a refused drag, a drop or a tap that zooms. What moves
 * is a second card laid on the screen, while the tile stays in place. A drop either sends that
 * copy back or lets it fade, and finishDrop() then adds one card to the panel and has the browser
 * recount the tile. The overlay doubles as state: while it exists, the card cannot be dragged.
 */
#include "game/view/collection/DeckBuilderCard.h"

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Filters.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/collection/CollectionBrowser.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/decks/editing/DeckCardsPanel.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

constexpr double COPY_SCALE = 0.9;
constexpr double RETURN_SECONDS = 0.2;
constexpr double DROP_SECONDS = 0.3;
constexpr double JOLT_SECONDS = 0.1;
constexpr int JOLTS = 5;

Ref<KDDeckBuilderScreen> screen() {
    return KDDeckBuilderScreen::current();
}

void play(const char* sound) {
    SoundManager::getInstance().playSound(sound, SoundManager::TYPE_SFX);
}

}  // namespace

void DeckBuilderCard::init() {
    InfoCard::init();
    setName(getCardDef()->getSku());
    setUseHandCursor(true);
    // The mark is put in relative to mCard's place among the children, so it waits until the base
    // class has set up the tile.
    if (isNewCard()) createNewCardMark();
}

void DeckBuilderCard::dispose() {
    // Turns a later finishDrop() into a no-op. A drop still fading is given up here, so whoever
    // removes tiles must have the panel finish its pending moves first.
    mIsDropping = false;
    if (mMaxAmountSocket) Tweens::killTweensOf(mMaxAmountSocket);
    // The dragged copy is a child of the screen and not of the tile, so it has to be disposed of
    // by name.
    disposeAll(mMaxAmountSocket, mScrollableCard, mNewCardBG, mNewCardTextfield);
    InfoCard::dispose();
}

DefRef<CardDef> DeckBuilderCard::getCardDef() const {
    return mCard->getCardDef();
}

std::optional<Rectangle> DeckBuilderCard::measure(const Matrix& toSpace) const {
    // The overlay is wider than the card and the glow lies around it, so counting them in would
    // make the tile's size depend on its state. The base class measures as long as there is no
    // plate.
    return mRewardSocket ? toSpace.apply(mRewardSocket->getBounds()) : InfoCard::measure(toSpace);
}

bool DeckBuilderCard::isMovable() const {
    return InfoCard::isMovable() && !mMaxAmountSocket;
}

void DeckBuilderCard::onTouch(TouchEvent& event) {
    if (event.getTouch(this, TouchPhase::Began) && isMovable()) play(Constants::SOUND_CARD_TO_ACTION_DECK);

    if (const auto touch = event.getTouch(this, TouchPhase::Moved)) {
        // A drag under way goes on even if the tile stops being movable meanwhile. A refusal is
        // shown just when the overlay is there, not when the base class forbids moving.
        if (mIsMoving || isMovable()) {
            drag(*touch);
        } else if (mMaxAmountSocket) {
            refuseDrag();
        }
    }

    // The end of a drag is tested first, so that it is not also taken for a tap. A tap zooms only
    // if it lands on the card itself, not on the rest of the tile.
    if (mIsMoving && event.getTouch(this, TouchPhase::Ended)) {
        drop();
    } else if (event.isSingleTap(this) && mCard->getStageBounds().contains(event.getTouch().position)) {
        zoom();
    }
    InfoCard::onTouch(event);
}

void DeckBuilderCard::zoom() {
    if (Root::assets()->isLoading()) return;
    screen()->setSelectedCard(mCard);
    SpecialFX::zoomIn(mCard);
    clearNewCardMark();
}

// Dragging

void DeckBuilderCard::startDrag() {
    // The copy is made at the first drag and kept for later ones.
    if (!mScrollableCard) {
        mScrollableCard = InstanceMng::getCardsMng()->createCard(getCardDef()->getSku());
        mScrollableCard->setIsInfoCard(true);
        mScrollableCard->setTouchable(false);
        mScrollableCard->setScale(COPY_SCALE);
    }
    // The copy may still be gliding back from the last drag; the end of that glide would take it
    // off the screen in the middle of this one.
    Tweens::killTweensOf(mScrollableCard);
    const Point origin = mCard->localToGlobal({});
    mScrollableCard->setPosition(origin.x, origin.y);
    // An earlier drop may have left the copy faded out.
    mScrollableCard->setAlpha(ALPHA_SHOWN);
    screen()->addChild(mScrollableCard);
    mIsMoving = true;
}

void DeckBuilderCard::drag(const Touch& touch) {
    if (!mIsMoving) startDrag();
    // Tested at each move and not just at the start, so the lock is set again if something
    // released it during the drag.
    if (!screen()->isLocked()) {
        screen()->lockUI(true);
        clearNewCardMark();
    }

    // Adding the movement, instead of jumping to the touch, keeps the point where the card was
    // grabbed under the finger.
    const Point position = mScrollableCard->getPosition() + touch.getMovement(*getParent());
    mScrollableCard->setPosition(position.x, position.y);

    // The copy lights up over the panel, except on slow devices. The filter is requested when
    // there is none yet, not again at every move.
    if (Utils::isLowPerformanceDevice() || !isOverPanel()) return mScrollableCard->setFilter(nullptr);
    if (!mScrollableCard->getFilter()) mScrollableCard->setFilter(Filters::requestFilter(Constants::FILTER_BRIGHTNESS));
}

bool DeckBuilderCard::isOverPanel() const {
    const auto panel = screen()->getCurrentCardsPanel();
    // An overlap of the bounds is enough; the finger itself need not be over the panel. With no
    // panel, or a closed one, the drop counts as a miss.
    return panel && panel->isOpen() && mScrollableCard->getStageBounds().intersects(panel->getStageBounds());
}

void DeckBuilderCard::drop() {
    screen()->lockUI(false);
    mIsMoving = false;
    if (!isOverPanel()) return returnCopy();

    const auto panel = screen()->getCurrentCardsPanel();
    // Copies still fading are not in the panel's count yet. With a limit of 3, two cards counted
    // and one fading, the panel would otherwise accept a fourth.
    panel->finishPendingMoves();
    if (const auto refusal = panel->getRefusalOf(*getCardDef())) {
        InstanceMng::getLogPanel()->setLogText(*refusal);
        return returnCopy();
    }

    mIsDropping = true;
    // Until the fade ends the copy is in use, so no new drag may start from this tile. The panel
    // is told of the tile so that the drop can be completed before the fade is over.
    setTouchable(false);
    panel->expectCopyFrom(this);
    SpecialFX::tweenToAlpha(mScrollableCard, ALPHA_HIDDEN, DROP_SECONDS, SpecialFX::ONCE,
                            {this, &DeckBuilderCard::finishDrop});
}

void DeckBuilderCard::finishDrop() {
    // Both the end of the fade and an early call may arrive here. The first clears the flag and
    // the second finds it cleared, so one drop adds one card.
    if (!std::exchange(mIsDropping, false)) return;
    play(Constants::SOUND_CARD_TO_BF);
    putCopyAway();
    setTouchable(true);
    // The panel must have the card before the browser recounts, because the recount subtracts what
    // the panel holds: of 3 copies, the first one dropped leaves 2 on the tile.
    screen()->getCurrentCardsPanel()->addCardSlotInfo(getCardDef()->getSku(), 1);
    screen()->getBrowser()->onCopiesMoved(getCardDef()->getSku());
}

void DeckBuilderCard::returnCopy() {
    const Point origin = mCard->localToGlobal({});
    mScrollableCard->setFilter(nullptr);
    const auto onReturned = [this] {
        putCopyAway();
        play(Constants::SOUND_CARD_TO_ACTION_DECK);
    };
    SpecialFX::createTransition(mScrollableCard, {origin.x, origin.y}, RETURN_SECONDS, 0, {this, onReturned});
}

void DeckBuilderCard::putCopyAway() {
    // Stops a fade or glide whose end would call back later. The copy is taken off the screen but
    // not disposed of, ready for the next drag.
    Tweens::killTweensOf(mScrollableCard);
    mScrollableCard->setFilter(nullptr);
    mScrollableCard->removeFromParent();
}

// The overlay

void DeckBuilderCard::checkIfNeedsToShowMaxAmountSocket() {
    // Removing the overlay is also what makes the card movable again, as isMovable() looks at the
    // same field.
    if (!screen()->getBrowser()->cardNeedsToShowMaxAmountSocket(*getCardDef())) return disposeAll(mMaxAmountSocket);
    if (!mMaxAmountSocket) createMaxAmountSocket();
}

void DeckBuilderCard::createMaxAmountSocket() {
    mMaxAmountSocket = addNew<KDImage>(AMOUNT_SOCKET_LIMITED_BG_NAME);
    mMaxAmountSocket->setTouchable(false);
    mMaxAmountSocket->setWidth(mCard->getWidth() * 1.1);
    mMaxAmountSocket->setPosition(centred(mRewardSocket->getWidth(), mMaxAmountSocket->getWidth()), mCard->getY());
}

// With no copy left the count says it all; otherwise the player is told of the limit.
void DeckBuilderCard::refuseDrag() {
    const auto log = InstanceMng::getLogPanel();
    const auto limit = DeckCardsPanel::describeLimitOf(*getCardDef());
    // This runs at every move of a refused drag; comparing with the text already shown keeps the
    // log from repeating it.
    if (mAmount != 0 && log->getCurrentText() != limit) log->setLogText(limit);

    const auto overlay = mMaxAmountSocket;
    const KDCoordinate rest{centred(mRewardSocket->getWidth(), overlay->getWidth()), mCard->getY()};
    const auto settle = [overlay, rest] { SpecialFX::createTransition(overlay, rest, JOLT_SECONDS); };
    const auto jolted = [](double from) { return from + Utils::randomNumber(1, 6); };
    // Each further move starts the shaking afresh. Without the return to the resting place, the
    // offsets of 1 to 6 would add up and the overlay would wander off.
    Tweens::killTweensOf(overlay);
    overlay->setPosition(rest.getX(), rest.getY());
    // Four repeats after the first run make the five jolts; settle then brings the overlay back to
    // rest.
    Tweens::to(overlay, JOLT_SECONDS, {{Prop::X, jolted(rest.getX())}, {Prop::Y, jolted(rest.getY())}},
               {.delay = JOLT_SECONDS, .ease = Ease::ExpoInOut, .repeat = JOLTS - 1, .onComplete = settle});
}

// The mark of a new card

bool DeckBuilderCard::isNewCard() const {
    return ServerConnection::isOnline() && InstanceMng::getUserDataMng()->checkIfCardIsNewCard(getCardDef()->getSku());
}

void DeckBuilderCard::createNewCardMark() {
    const Rectangle card = mCard->getBounds();
    mNewCardBG = make<KDImage>("new_card_glow");
    mNewCardBG->setTouchable(false);
    mNewCardBG->alignPivot();
    mNewCardBG->setPosition(card.center().x, card.center().y);
    // Taking the card's own index puts the glow behind it, while the text is added last and lies
    // on top.
    addChildAt(mNewCardBG, getChildIndex(mCard));

    mNewCardTextfield =
        addNew<KDTextfield>(card.width, mNewCardBG->getHeight() / 6, TextManager::getText("TID_GEN_NEW"));
    mNewCardTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);
    mNewCardTextfield->setPosition(card.x, card.y + 5);
}

void DeckBuilderCard::clearNewCardMark() {
    // A second call ends here, since the card has left the collection of new cards by then.
    if (!isNewCard()) return;
    const auto userData = InstanceMng::getUserDataMng();
    const auto owner = userData->getOwnerUserData();
    const auto& sku = getCardDef()->getSku();
    // The entry to remove names the sku and its number of new copies, so three new copies end in
    // ":3" and go together. The number has to be read before the removal.
    const int copies = DictionaryUtils::getCardAmount(owner->getNewCardsCollection(), sku);
    owner->removeCardFromNewCardsCollection(fmt::format("{}:{}", sku, copies));
    userData->updateNewCardsCollection();

    disposeAll(mNewCardBG, mNewCardTextfield);
    // Comes after the removal, because the tabs count what is left among the new cards.
    screen()->getBrowser()->refreshNewCardsAmountsOnTabs();
}

}  // namespace brackmoor
