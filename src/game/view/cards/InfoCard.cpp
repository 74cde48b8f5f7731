/*
 * Wraps a card in a tile that can show a count and a recycling price, and that answers touches in
 * the card's place. `init` puts the parts together; the count and the price tab can change
 * afterwards. Hovering changes the tile's alpha, while a tap does something only on the rewards of
 * a completed level, where it hands the card to the battle screen for zooming.
 */
#include "game/view/cards/InfoCard.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/utils/CardDisposal.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "game/view/level/RewardsPanel.h"
#include "game/view/popups/level/PopupLevelCompleted.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

InfoCard::InfoCard(Ref<KDCard> card, int amount, bool socketVisible)
    : mCard(std::move(card)), mAmount(amount), mSocketVisible(socketVisible) {}

void InfoCard::init() {
    mCard->setTouchable(false);
    mCard->setIsInfoCard(true);
    // The plate goes in before the card, so that the card is drawn on top of it.
    if (mSocketVisible) createPlate();
    addChild(mCard);
    addEventListener(TouchEvent::TOUCH, this, &InfoCard::onTouch);
    manageFlattening();
}

void InfoCard::dispose() {
    // The member is emptied before the card is disposed of, so a second call skips this step and
    // `getCardValue` gives 0 from then on.
    if (const auto card = std::exchange(mCard, nullptr)) DictionaryUtils::disposeCard(card);
    // The price tab is named here because it may be off the display list, where
    // `setShowRecycleCost` leaves it when hidden.
    disposeAll(mRewardSocket, mAmountTextfield, mRecycleCostSocketExtension);
    Component::dispose();
}

void InfoCard::createPlate() {
    constexpr Rgb COUNT_COLOR = 0xF1E2A7;
    mRewardSocket = addNew<KDImage>(REWARD_SOCKET_IMG_NAME);
    mCard->setPosition(centred(mRewardSocket->getWidth(), mCard->getWidth()), mRewardSocket->getHeight() * 0.12);

    mAmountTextfield = addNew<KDTextfield>(mCard->getWidth(), mCard->getHeight() * 0.15, "", COUNT_COLOR,
                                           KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mAmountTextfield->setX(mCard->getX());
    // Sets the same amount again, now that there is a text field to write it in.
    setAmount(mAmount);
}

int InfoCard::getCardValue() const {
    return mCard ? mCard->getCardDef()->getCardValue() : 0;
}

void InfoCard::setAmount(int amount) {
    mAmount = amount;
    if (mAmountTextfield) mAmountTextfield->setText("x" + std::to_string(amount));
}

// The tab is built when first shown and then kept, so hiding it only takes it off the tile.
void InfoCard::setShowRecycleCost(bool show) {
    if (!show) return removeChild(mRecycleCostSocketExtension);
    if (!mRecycleCostSocketExtension) createRecycleTab();
    addChild(mRecycleCostSocketExtension);
}

void InfoCard::createRecycleTab() {
    const auto picture = make<KDImage>(GOLD_COST_SOCKET_EXTENSION_NAME);
    const auto gold = make<KDTextfield>(picture->getWidth() / 3, picture->getHeight(),
                                        std::to_string(mCard->getCardDef()->getGoldOnSell()));
    gold->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
    // The price fills the last third of the tab: on a picture 90 wide it starts at 60 and is 30
    // wide.
    gold->setX(picture->getWidth() / 1.5);

    mRecycleCostSocketExtension = make<Component>();
    mRecycleCostSocketExtension->addChild(picture);
    mRecycleCostSocketExtension->addChild(gold);
    // The tab is placed from the plate's lower edge, so a tile that shows it needs its plate.
    mRecycleCostSocketExtension->setY(mRewardSocket->getBounds().bottom());
    mRecycleCostSocketExtension->setScale(0.9);
}

bool InfoCard::isMovable() const {
    return KDDeckBuilderScreen::isCurrentWithStatus(KDDeckBuilderScreen::STATUS_EDITING);
}

// When the deck builder shows all cards it fades those that the player lacks, and the tile must leave that alone.
bool InfoCard::isShownAsUnowned() const {
    return mAmount == 0 && KDDeckBuilderScreen::isCurrentWithStatus(KDDeckBuilderScreen::STATUS_CREATION_MODE);
}

void InfoCard::onTouch(TouchEvent& event) {
    if (event.isSingleTap(this)) zoomAsReward();
    // Any touch event that is not a hover restores the full look, which is how the tile recovers
    // when the pointer leaves.
    if (!isShownAsUnowned()) setAlpha(event.isHovering(this) ? HOVER_ALPHA : ALPHA_SHOWN);
}

void InfoCard::zoomAsReward() {
    const auto battle = as<KDBattleScreen>(InstanceMng::getCurrentScreen());
    const auto victory = as<PopupLevelCompleted>(InstanceMng::getPopupMng()->getPopupShown());
    // All must hold: a battle screen, the victory popup on top, no assets loading, and below, a
    // rewards panel that has come to rest.
    if (!battle || !victory || Root::assets()->isLoading()) return;
    if (const auto rewards = victory->getRewardsPanel(); !rewards || !rewards->isAtRest()) return;

    // The popup is only hidden, not closed, and the battle learns of the card before the zoom
    // starts.
    victory->setVisible(false);
    battle->setSelectedCard(mCard);
    SpecialFX::zoomIn(mCard);
}

}  // namespace brackmoor
