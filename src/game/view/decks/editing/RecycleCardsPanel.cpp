/*
 * Sells the cards gathered on the panel for gold, in two stages. The accept button leads to
 * onAcceptButtonTriggered, which checks the connection, the match queue and the cards, then opens
 * a confirmation. After that, onAcceptPerformOps checks again, pays the gold, has the screen
 * delete the cards, saves, records the sale and closes the panel. The counter inherited from the
 * base panel holds gold here instead of a number of cards, and both the confirmation and the
 * payment read their sum from it.
 */
#include "game/view/decks/editing/RecycleCardsPanel.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/decks/editing/CardsAmountOnDeck.h"
#include "game/view/decks/editing/DeckTitleBox.h"
#include "platform/display/Texture.h"

namespace brackmoor {

namespace {

void tell(const std::string& message) {
    InstanceMng::getLogPanel()->setLogText(message);
}

// Cards recycled while the server cannot tell its time are told with the device's, as a pack bought then is: the
// recycling reaches the operators either way.
void recordRecycling(const CardCatalog& cards, int gold) {
    // The callback holds its own copies of the catalog and the gold, because the time may arrive
    // after the panel has closed or been filled anew.
    InstanceMng::getServerConnection()->getRecordTime([cards, gold](const Date& time) {
        InstanceMng::getServerConnection()->addCardsDeletedInstance(DictionaryUtils::catalogToString(cards), gold,
                                                                    static_cast<int>(cards.size()), time);
    });
    KDTracker::trackMiscAction(KDTracker::CATEGORY_DECK_BUILDER, KDTracker::ACTION_CARDS_DELETED);
}

}  // namespace

// The connection is tested first, so a player who is both offline and queued is told only about
// the connection. Just that case also informs the current screen.
bool RecycleCardsPanel::checkRecyclingIsAvailable() {
    if (!ServerConnection::isOnline()) {
        tell(TextManager::getText("TID_CONNECTION_REQUIRED"));
        InstanceMng::getCurrentScreen()->onConnectionLost();
        return false;
    }
    if (PvPConnectionMng::smUserInPvPQueue) tell(TextManager::getText("TID_PVP_FEATURE_BLOCKED"));
    return !PvPConnectionMng::smUserInPvPQueue;
}

void RecycleCardsPanel::init() {
    DeckCardsPanel::init();
    const auto watermark = make<KDImage>(WATERMARK_BG_IMAGE_NAME);
    watermark->setTouchable(false);
    watermark->setPosition(centred(mBG->getWidth(), watermark->getWidth()), mBG->getHeight() / 2);
    // Right above the background and thus beneath the children that follow it. Added at the end,
    // the watermark would cover what the base class has put on the panel.
    addChildAt(watermark, getChildIndex(mBG) + 1);
}

void RecycleCardsPanel::createDeckCardsAmount() {
    placeCounter(make<RecycleGoldCount>(), 0.95);
}

Ref<KDButton> RecycleCardsPanel::createSaveButton() const {
    return make<KDButton>(Root::assets()->getTexture("recycle_button_up"), "",
                          Root::assets()->getTexture("recycle_button_down"));
}

// The index has no meaning here, as no deck is being edited. The title box gets a fixed heading in
// place of a deck's name.
void RecycleCardsPanel::setup(int /*deckIndex*/) {
    KDDeckBuilderScreen::current()->getDeckTitleBox()->setTitle(TextManager::getText("TID_DECKBUILDER_RECYCLE_PANEL"));
    open(0);
}

// Adds worth, not copies: two copies of a card that sells for 15 raise the counter by 30.
void RecycleCardsPanel::updateDeckCardsAmount(const std::string& sku, int copies) {
    mDeckCardsAmount->addAmount(InstanceMng::getCardsDefMng()->getDefBySku(sku)->getGoldOnSell() * copies);
}

// Tells the player the reason whenever it refuses. It is called both before the confirmation and
// after it, since the cards may have changed in between.
bool RecycleCardsPanel::checkCardsMayGo() const {
    if (getDeckCardsLoaded().empty()) {
        tell(TextManager::getText("TID_DECKBUILDER_RECYCLE_ADD_FIRST"));
        return false;
    }
    const auto& collection = InstanceMng::getUserDataMng()->getOwnerUserData()->getCardCollection();
    // The collection still counts the cards lying on the panel, hence the subtraction. With 40
    // owned, 12 on the panel and a minimum of 30, 28 would be left and the sale is refused; with
    // 10 on the panel exactly 30 are left and it goes ahead.
    const int left = DictionaryUtils::getCardsAmountPerCatalog(collection) -
                     DictionaryUtils::getCardsAmountPerCatalog(getDeckCardsLoaded());
    const int fewest = Config::getConfig()->getMinCardsAmountForRecycling();
    if (left < fewest) tell(TextManager::replaceParameters("TID_DECKBUILDER_RECYCLE_BELOW_MIN", {fewest}));
    return left >= fewest;
}

void RecycleCardsPanel::onAcceptButtonTriggered() {
    // The checks run in this order and stop at the first refusal, so the player gets one message
    // at a time.
    if (!checkRecyclingIsAvailable() || !checkCardsMayGo()) return;
    InstanceMng::getPopupMng()->openDeleteCardsPopup(
        TextManager::replaceParameters("TID_SELL_CONFIRMATION", {mDeckCardsAmount->getAmount()}));
}

// This runs a moment after the confirmation has gone, and in that moment the player has the panel again.
void RecycleCardsPanel::onAcceptPerformOps() {
    // A panel that was closed in that moment, or by an earlier run of this method, must not pay.
    if (!isOpen()) return;
    if (!ServerConnection::isOnline()) return tell(TextManager::getText("TID_CONNECTION_REQUIRED"));
    // Copies still fading have to count before the minimum is tested and the gold is read;
    // otherwise the sum paid and the cards deleted could differ.
    finishPendingMoves();
    if (!checkCardsMayGo()) return;

    const auto userData = InstanceMng::getUserDataMng();
    const auto owner = userData->getOwnerUserData();
    // Read afresh rather than taken from the confirmation, because the cards may have changed
    // since it was shown.
    const int gold = mDeckCardsAmount->getAmount();
    owner->addGold(gold);
    KDDeckBuilderScreen::current()->deleteCurrentCardsOnRecyclePanel();
    SoundManager::getInstance().playSound(Constants::SOUND_GOLD_SPENT, SoundManager::TYPE_SFX);
    tell(TextManager::getText("TID_DECKBUILDER_RECYCLED"));  // before the save, whose failure must have the last word
    // Gold and deletion are both in place by now, so one save stores the whole exchange.
    userData->persistenceSaveData();

    recordRecycling(getDeckCardsLoaded(), gold);
    close();
}

}  // namespace brackmoor
