/*
 * Edits the cards of one deck on a working copy, mDeckCardsLoaded, with which the rows and the
 * counter are kept in step. setup fills the panel from the saved deck and opens it; the save
 * button writes the deck back once the checks are passed. Closing runs as a chain of animations:
 * the button strip goes in, the rows are disposed of, the panel slides up, the counter returns to
 * zero and the deck list comes back. The next setup relies on that chain having run, because cards
 * are added to whatever is already there.
 */
#include "game/view/decks/editing/DeckCardsPanel.h"

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/collection/CollectionBrowser.h"
#include "game/view/collection/DeckBuilderCard.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/decks/DeckSelector.h"
#include "game/view/decks/DeckTitleDeckSelector.h"
#include "game/view/decks/editing/CardSlotInfo.h"
#include "game/view/decks/editing/CardsAmountOnDeck.h"
#include "game/view/decks/editing/DeckTitleBox.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/core/Strings.h"
#include "platform/display/Texture.h"

namespace brackmoor {

namespace {

constexpr double ROW_FADE_STEP_SECONDS = 0.1;
constexpr double LONGEST_STRIP_DELAY_SECONDS = 1;
constexpr double STRIP_SECONDS = 0.75;
constexpr std::size_t SHORTEST_DECK_NAME = 3;

Ref<KDDeckBuilderScreen> screen() {
    return KDDeckBuilderScreen::current();
}

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

// Goes down the whole tree, since tweens and delayed calls belong to single objects and not to
// their container.
void stopAnimationsWithin(const Ref<DisplayObject>& view) {
    Tweens::killTweensOf(view);
    Tweens::killDelayedCallsOf(*view);
    if (const auto container = as<Sprite>(view)) {
        for (const auto& child : container->getChildren()) stopAnimationsWithin(child);
    }
}

void tell(std::string_view textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

/// Tells the player what is wrong with a name that will not do.
bool isDeckNameCorrect(const std::string& name, int deckIndex) {
    // The deck's own entry is left out, so saving under an unchanged name works. Case is ignored:
    // Alpha and ALPHA count as the same name.
    const auto isNamesake = [&](const auto& entry) {
        return entry.first != UserData::getDeckKey(deckIndex) && toUpperCase(entry.second) == toUpperCase(name);
    };
    if (std::ranges::any_of(owner()->getDeckNames(), isNamesake)) {
        tell("TID_DECKBUILDER_NAME_DUPLICATED");
    } else if (characterCount(name) < SHORTEST_DECK_NAME) {
        tell("TID_DECKBUILDER_DECK_NAME_MIN");
    } else if (trim(name).empty()) {
        // Reached by three or more blanks; two blanks are already too short.
        tell("TID_DECKBUILDER_DECK_NAME_INVALID");
    } else {
        return true;
    }
    return false;
}

}  // namespace

// Building

void DeckCardsPanel::init() {
    mBG = addNew<KDImage>(DECK_PANEL_NAME);
    createStrip();
    createList();
    createDeckCardsAmount();
}

void DeckCardsPanel::dispose() {
    mOpen = false;
    Tweens::killDelayedCallsOf(*this);
    Component::dispose();
}

// Added at index 0, the strip lies behind the background, with which its foot is level while
// hidden.
void DeckCardsPanel::createStrip() {
    mForegroundBG = make<KDImage>(FOREGROUND_IMG_NAME);
    const double width = mForegroundBG->getWidth();
    const double height = mForegroundBG->getHeight();
    mForegroundContainer = make<Component>();
    mForegroundContainer->addChild(mForegroundBG);
    mForegroundContainer->setPosition(centred(mBG->getWidth(), width), mBG->getHeight() - height);
    addChildAt(mForegroundContainer, 0);

    const auto addButton = [&](const Ref<KDButton>& button, const char* name, int side, auto onTriggered) {
        button->setName(name);
        // Sides -1 and 1 put the buttons one button width apart: with a strip of 300 and buttons
        // of 80, at 110 and 190.
        button->setPosition((width + side * button->getWidth()) / 2, height / 1.75);
        button->addEventListener(Event::TRIGGERED, this, onTriggered);
        mForegroundContainer->addChild(button);
    };
    addButton(createSaveButton(), "save_button", -1, &DeckCardsPanel::onSaveTriggered);
    addButton(make<KDButton>(Root::assets()->getTexture("back_button")), "back_button", 1,
              &DeckCardsPanel::onCancelButtonTriggered);
}

Ref<KDButton> DeckCardsPanel::createSaveButton() const {
    return make<KDButton>(Root::assets()->getTexture("save_button"));
}

void DeckCardsPanel::createList() {
    mScrollableContainer = addNew<ScrollContainer>();
    mScrollableContainer->setLayout({.kind = ItemLayout::Kind::Vertical});
    mScrollableContainer->setHorizontalScrollEnabled(false);
    mScrollableContainer->setScrollBar(ScrollContainer::ScrollBar::Fixed);
    mScrollableContainer->setHeight(mBG->getHeight() * 0.84);
    mScrollableContainer->setY(centred(mBG->getHeight(), mScrollableContainer->getHeight()));
}

void DeckCardsPanel::createDeckCardsAmount() {
    placeCounter(make<CardsAmountOnDeck>(), 1.23);
}

void DeckCardsPanel::placeCounter(const Ref<CardsAmountOnDeck>& counter, double heightsAboveFoot) {
    mDeckCardsAmount = counter;
    counter->setPosition(centred(mBG->getWidth(), counter->getWidth()) - 5,
                         mBG->getHeight() - counter->getHeight() * heightsAboveFoot);
    addChild(counter);
}

// Opening and closing

void DeckCardsPanel::setup(int deckIndex) {
    mDeckIndex = deckIndex;
    stopOwnAnimations();
    InstanceMng::getLogPanel()->removeLog();

    // Each row starts 0.1 seconds after the one before, while the strip waits at most one second:
    // after 20 rows the delay is 2.1, and the strip still comes at 1.
    double delay = ROW_FADE_STEP_SECONDS;
    for (const int category : CategoriesDefMng::smCategoriesVec) {
        const CardCatalog cards = owner()->getDeckFilteredByCategory(deckIndex, category);
        for (const auto& sku : DictionaryUtils::getSkusByValue(cards)) {
            addCardSlotInfo(sku, cards.at(sku), delay);
            delay += ROW_FADE_STEP_SECONDS;
        }
    }
    open(std::min(delay, LONGEST_STRIP_DELAY_SECONDS));
    screen()->getBrowser()->fillCollections();
}

// Only what is left of the panel's last opening stops. Everything else goes on: a popup that opens meanwhile would
// stay frozen half way, and the timers of a match being set up, of a retried request or of the music would never fire.
void DeckCardsPanel::stopOwnAnimations() {
    stopAnimationsWithin(this);
}

void DeckCardsPanel::open(double stripDelay) {
    mOpen = true;
    screen()->setPanelSliding(false);
    delayedCall(stripDelay, this, &DeckCardsPanel::showForegroundAnim, true);
}

void DeckCardsPanel::discard() {
    if (mOpen) close();
}

// Pending moves are settled first, while the panel still counts as open and has its tally. Delayed
// calls are stopped so that a strip still waiting to come out does not do so after the panel has
// closed.
void DeckCardsPanel::close() {
    finishPendingMoves();
    mOpen = false;
    mDeckCardsLoaded.clear();
    Tweens::killDelayedCallsOf(*this);
    screen()->setPanelSliding(true);
    showForegroundAnim(false);
}

// The strip keeps 15% of its height behind the panel when shown: with a panel 600 high and a strip
// of 100, y goes from 500 to 585. Showing ends by unlocking the UI; hiding leaves it locked and
// goes on to onExitPanelCommonOps.
void DeckCardsPanel::showForegroundAnim(bool show) {
    screen()->lockUI(true);
    screen()->getDeckTitleBox()->fade(show);

    const double y = mBG->getHeight() - mForegroundBG->getHeight() * (show ? 0.15 : 1);
    const auto then = show ? Callback<>(screen(), &KDDeckBuilderScreen::lockUI, false)
                           : Callback<>(this, &DeckCardsPanel::onExitPanelCommonOps);
    SpecialFX::createTransition(mForegroundContainer, {mForegroundContainer->getX(), y}, STRIP_SECONDS, 0, then);
}

// The rows are disposed of only after the strip is in. With a getDeckSelectorY of 100 and a panel
// 600 high, the panel slides to -700.
void DeckCardsPanel::onExitPanelCommonOps() {
    mScrollableContainer->removeItems(/*dispose=*/true);
    mScrollableContainer->scrollToPosition({});
    SoundManager::getInstance().playSound(Constants::SOUND_PANEL_DOWN, SoundManager::TYPE_SFX);
    SpecialFX::createTransition(this, {getX(), -(KDDeckBuilderScreen::getDeckSelectorY() + getHeight())},
                                KDDeckBuilderScreen::SLIDE_SECONDS, 0, {this, &DeckCardsPanel::onHidden});
}

// setup adds its cards to the counter, so it has to be back at zero before the next opening.
void DeckCardsPanel::onHidden() {
    mDeckCardsAmount->setAmount(0);
    screen()->bringDeckSelectorBack();
}

// Cards

int DeckCardsPanel::getDeckAmountByCardSku(const std::string& sku) const {
    return DictionaryUtils::getCardAmount(mDeckCardsLoaded, sku);
}

// Returns null for a card that has no row. The cast is not checked, so the list may hold only
// CardSlotInfo rows.
Ref<CardSlotInfo> DeckCardsPanel::getSlotByCardSku(const std::string& sku) const {
    for (const auto& item : mScrollableContainer->getItems()) {
        if (auto row = as<CardSlotInfo>(item); row->getCardDef()->getSku() == sku) return row;
    }
    return nullptr;
}

std::string DeckCardsPanel::describeLimitOf(const CardDef& card) {
    return TextManager::replaceParameters("TID_DECKBUILDER_CARD_AMOUNT", {card.getMaxAmountOndeck()});
}

// No value means that a copy may be added. A full deck is reported before the card's own limit: at
// 30 of 30 the deck is full, at 29 a card with 3 of 3 copies is still refused.
std::optional<std::string> DeckCardsPanel::getRefusalOf(const CardDef& card) const {
    const int fullDeck = Config::getConfig()->getDeckCardsAmount();
    if (mDeckCardsAmount->getAmount() >= fullDeck) {
        return TextManager::replaceParameters("TID_DECKBUILDER_DECK_AMOUNT", {fullDeck});
    }
    if (getDeckAmountByCardSku(card.getSku()) >= card.getMaxAmountOndeck()) return describeLimitOf(card);
    return std::nullopt;
}

// A card has one row at most: adding 1 copy to a row of 2 makes it x3 in place, without a fade.
// For a new card the count in mDeckCardsLoaded starts at zero.
void DeckCardsPanel::addCardSlotInfo(const std::string& sku, int copies, double fadeDelay) {
    auto row = getSlotByCardSku(sku);
    if (!row) {
        row = make<CardSlotInfo>(sku, this);
        if (fadeDelay > 0 && !Utils::isLowPerformanceDevice()) row->fadeIn(fadeDelay);
        mScrollableContainer->addItem(row);
        mScrollableContainer->setWidth(row->getWidth());
        mScrollableContainer->setX(centred(mBG->getWidth(), row->getWidth()));
    }
    row->setCardAmount(mDeckCardsLoaded[sku] += copies);
    updateDeckCardsAmount(sku, copies);
}

// The counter falls by copies as given, so a caller must not ask for more than the deck holds. The
// row leaves with its last copy.
void DeckCardsPanel::removeCardInfoFromCatalog(const std::string& sku, int copies) {
    const auto row = getSlotByCardSku(sku);
    if (!row) return;
    DictionaryUtils::removeCardSkuFromCatalogs(sku, copies, mDeckCardsLoaded);
    updateDeckCardsAmount(sku, -copies);

    const int left = getDeckAmountByCardSku(sku);
    left > 0 ? row->setCardAmount(left) : mScrollableContainer->removeItem(row, /*dispose=*/true);
}

void DeckCardsPanel::updateDeckCardsAmount(const std::string& /*sku*/, int copies) {
    mDeckCardsAmount->addAmount(copies);
}

// Settles copies whose animation is still running, so that a save or a close finds them already
// moved.
void DeckCardsPanel::finishPendingMoves() {
    if (mDroppingTile) mDroppingTile->finishDrop();
    const auto rows = mScrollableContainer->getItems();  // a copy: rows may leave
    for (const auto& row : rows) as<CardSlotInfo>(row)->finishRemoval();
}

// The buttons

void DeckCardsPanel::onSaveTriggered() {
    if (!mOpen) return;
    finishPendingMoves();
    onAcceptButtonTriggered();
}

void DeckCardsPanel::onAcceptButtonTriggered() {
    // A refusal, for the queue as for the name, leaves the panel open with its cards unsaved.
    if (PvPConnectionMng::smUserInPvPQueue) return tell("TID_PVP_FEATURE_BLOCKED");
    const std::string name = screen()->getDeckTitleBox()->getTitle();
    if (!isDeckNameCorrect(name, mDeckIndex)) return;

    // The cards are handed over before close clears them, and the name is set before the data is
    // persisted, so that the save includes it.
    screen()->saveCurrentDeckConfiguration(mDeckIndex);
    owner()->setDeckNameToCatalog(UserData::getDeckKey(mDeckIndex), name);
    tell("TID_DECK_SAVED");  // before the save, whose failure must have the last word
    InstanceMng::getUserDataMng()->persistenceSaveData();

    screen()->getDeckSelector()->getDeckTitleByIndex(mDeckIndex)->updateTitleTextfield();
    close();
}

void DeckCardsPanel::onCancelButtonTriggered() {
    // Nothing is discarded here: the panel stays open under the popup.
    if (mOpen) InstanceMng::getPopupMng()->openUnsavedDataPopup();
}

}  // namespace brackmoor
