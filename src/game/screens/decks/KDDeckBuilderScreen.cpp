/*
 * Lays out the deck builder, with a card browser beside a column of decks, title, gold and
 * recycling, and runs the change between resting and editing. Opening takes two steps chained by
 * transition callbacks: the decks slide off the bottom, then the deck or recycle panel comes down
 * from the top. Closing takes the panel off, slides the decks back and resets the state in
 * onFinishEditing. The status, the sliding flag and the recycling flag decide whether a panel may
 * open, which one is current and whether input stays locked.
 */
#include "game/screens/decks/KDDeckBuilderScreen.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Navigation.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/SpecialFX.h"
#include "game/view/collection/CollectionBrowser.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/indicators/KDGoldVisor.h"
#include "game/view/decks/DeckSelector.h"
#include "game/view/decks/editing/DeckTitleBox.h"
#include "game/view/decks/editing/RecycleCardsPanel.h"
#include "platform/display/Texture.h"

namespace brackmoor {

namespace {

constexpr std::array CARD_FOLDERS{"framesRarities", "framesXL", "framesFactionsRarities", "animIcons", "cards"};

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

}  // namespace

Ref<KDDeckBuilderScreen> KDDeckBuilderScreen::current() {
    return as<KDDeckBuilderScreen>(InstanceMng::getCurrentScreen());
}

bool KDDeckBuilderScreen::isCurrentWithStatus(Status status) {
    const auto screen = current();
    return screen && screen->mEdidionStatus == status;
}

// 15% down the stage, cut to a whole unit: a stage 768 high gives 115.2, so 115. Closing a panel
// slides the decks back to this same value.
double KDDeckBuilderScreen::getDeckSelectorY() {
    return std::trunc(stageHeight() * 0.15);
}

// Life

KDDeckBuilderScreen::KDDeckBuilderScreen() {
    mScreenName = Constants::DECK_BUILDER_SCREEN_NAME;
    mBGName = "bg_deck_builder";
    mNeedsLoadingBar = true;
}

void KDDeckBuilderScreen::setResourcesToLoad() {
    Screen::setResourcesToLoad();
    addResourceToLoad(fmt::format("misc/{}", Constants::SOUND_PANEL_DOWN), TYPE_AUDIO);
    addResourceToLoad(fmt::format("popups/{}", DeckSelector::BG_DECK_SELECTOR_NAME), TYPE_TEXTURE_PNG);
    addResourcesFolderByName("framesRarities");
    addResourcesFolderByName("framesFactionsRarities");
    loadAssets();
}

void KDDeckBuilderScreen::createBG() {
    Screen::createBG();
    // Starts where the left half ends, so the base class has to build mBG first. createColumn
    // later centres the decks on this image.
    mBGRight = make<KDImage>("bg_deck_builder_right");
    mBGRight->setX(mBG->getWidth());
    mBGRight->setBlendMode(BlendMode::Opaque);
    mBGRight->setTouchable(false);
    mBGSprite->addChild(mBGRight);
}

void KDDeckBuilderScreen::notifyAssetsLoaded() {
    Screen::notifyAssetsLoaded();
    mBrowser = make<CollectionBrowser>(this);
    createColumn();

    // Right above the background, so that the options panel, the indicators and the cover stay in front.
    const int depth = getChildIndex(mBGSprite) + 1;
    // Both go in at the same index, so the browser, added second, pushes the column up and lies
    // beneath it: with the background at 0, the browser ends at 1 and the column at 2.
    addChildAt(mColumn, depth);
    addChildAt(mBrowser, depth);
    mBrowser->fillCollections();
}

void KDDeckBuilderScreen::createColumn() {
    const double middle = mBGRight->getBounds().center().x;
    mColumn = make<Component>();

    mDeckSelector = make<DeckSelector>();
    mDeckSelector->refresh();
    mDeckSelector->setPosition(middle - mDeckSelector->getWidth() / 2, getDeckSelectorY());
    mColumn->addChild(mDeckSelector);
    createRecycleButton();

    mGoldVisor = make<KDGoldVisor>("gold_button_DB");
    mGoldVisor->setPosition(middle, getDeckSelectorY() - mGoldVisor->getHeight() * 1.9);
    mColumn->addChild(mGoldVisor);

    mDeckTitleBox = make<DeckTitleBox>();
    mDeckTitleBox->setPosition(middle - mDeckTitleBox->getWidth() / 2, std::trunc(stageHeight() * 0.07));
    mColumn->addChild(mDeckTitleBox);
}

void KDDeckBuilderScreen::createRecycleButton() {
    mRecycleBG = make<KDImage>("recycle_frame");
    mRecycleBG->setTouchable(false);
    mRecycleBG->setPosition(mDeckSelector->getX() - 4, getDeckSelectorY() + mDeckSelector->getHeight() * 0.96);
    mColumn->addChild(mRecycleBG);

    const Rectangle frame = mRecycleBG->getBounds();
    mRecycleButton = make<KDButton>(Root::assets()->getTexture("recycle_button_up"), "",
                                    Root::assets()->getTexture("recycle_button_down"));
    mRecycleButton->setPosition(frame.center().x - 2, frame.y + frame.height / 2.6);
    mRecycleButton->addEventListener(Event::TRIGGERED, this, &KDDeckBuilderScreen::onRecycleTriggered);
    mColumn->addChild(mRecycleButton);
}

void KDDeckBuilderScreen::unload() {
    mSelectedCard.reset();
    disposeAll(mBrowser, mDeckCardsPanel, mRecyclePanel, mDeckTitleBox, mDeckSelector, mGoldVisor, mRecycleBG,
               mRecycleButton, mColumn, mBGRight);

    Root::assets()->removeTexture(DeckSelector::BG_DECK_SELECTOR_NAME);
    Root::assets()->removeSound(Constants::SOUND_PANEL_DOWN);
    DictionaryUtils::disposeCatalogCards(owner()->getCardCollection());
    for (const char* folder : CARD_FOLDERS) removeResourcesFromSpecificFolder(folder);
    Screen::unload();
}

void KDDeckBuilderScreen::removeTranslucentBG(bool instant, bool keepCard) {
    Screen::removeTranslucentBG(instant);
    // The field is emptied before the zoom starts, so a second call finds no card and cannot zoom
    // the same one out twice. With keepCard the card stays selected.
    if (mSelectedCard && !keepCard) SpecialFX::zoomOut(std::exchange(mSelectedCard, nullptr));
}

void KDDeckBuilderScreen::updateGoldAmount() {
    mGoldVisor->updateGoldAmount();
}

// Leaving

void KDDeckBuilderScreen::goBack() {
    // Creation mode counts as not editing here, so it leaves at once. While a panel is down, the
    // wish to leave is only noted in mExitRequested and the popup is opened.
    if (mEdidionStatus != STATUS_EDITING) return showMap();
    mExitRequested = true;
    InstanceMng::getPopupMng()->openUnsavedDataPopup();
}

Screen::ExitStyle KDDeckBuilderScreen::getExitStyle() const {
    return mEdidionStatus == STATUS_EDITING ? ExitStyle::PanelStaysOpen : ExitStyle::AfterPanelCloses;
}

void KDDeckBuilderScreen::showMap() {
    dispatchEventWith(Navigation::GO_TO_MAP, true);
}

// The input lock

void KDDeckBuilderScreen::lockUI(bool locked) {
    // A slide wins over the caller: lockUI(false) while mPanelSliding is set still locks. The deck
    // panel is tested because it does not exist until a deck is first edited.
    mIsLocked = locked || mPanelSliding;
    mBrowser->setTouchable(!mIsLocked);
    mDeckSelector->setTouchable(!mIsLocked);
    if (mDeckCardsPanel) mDeckCardsPanel->setTouchable(!mIsLocked);
    mDeckTitleBox->setLocked(mIsLocked);
    mRecycleButton->setEnabled(!mIsLocked);
}

void KDDeckBuilderScreen::setPanelSliding(bool sliding) {
    // Ending a slide only drops the hold; the controls stay locked until lockUI(false) is called
    // afterwards.
    mPanelSliding = sliding;
    if (sliding) lockUI(true);
}

// Opening a panel

Ref<DeckCardsPanel> KDDeckBuilderScreen::getCurrentCardsPanel() const {
    return mIsRecyclingMode ? Ref<DeckCardsPanel>(mRecyclePanel) : mDeckCardsPanel;
}

bool KDDeckBuilderScreen::checkPanelMayOpen() const {
    // More than a test: in creation mode it also writes to the log panel. The sliding flag matters
    // because the status is still STATUS_NOT_EDITING while the decks slide away, and a second
    // request in that half second would otherwise pass.
    if (mEdidionStatus == STATUS_CREATION_MODE) {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_DECKBUILDER_VIEWALL"));
    }
    return mEdidionStatus == STATUS_NOT_EDITING && !mPanelSliding;
}

void KDDeckBuilderScreen::onStartEditingDeck(const Callback<>& showPanel) {
    mBrowser->showViewAllToggle(false);
    setPanelSliding(true);
    // showPanel runs when the decks have reached the bottom edge, so the panel sets off only after
    // them and the two slides together take a second.
    SpecialFX::createTransition(mDeckSelector, {mDeckSelector->getX(), stageHeight()}, SLIDE_SECONDS, 0, showPanel);
}

void KDDeckBuilderScreen::editDeck(int deckIndex) {
    if (!checkPanelMayOpen()) return;
    showRecycleButton(false);
    mDeckTitleBox->fade(false);
    SoundManager::getInstance().playSound(Constants::SOUND_PANEL_DOWN, SoundManager::TYPE_SFX);
    onStartEditingDeck({this, &KDDeckBuilderScreen::showDeckPanel, deckIndex});
}

void KDDeckBuilderScreen::showDeckPanel(int deckIndex) {
    if (!mDeckCardsPanel) mDeckCardsPanel = make<DeckCardsPanel>();
    mDeckTitleBox->setTitle(owner()->getDeckName(deckIndex));
    mDeckTitleBox->setEditable(true);
    mDeckTitleBox->fade(true);
    slidePanelIn(mDeckCardsPanel, deckIndex);
}

void KDDeckBuilderScreen::onRecycleTriggered() {
    if (!RecycleCardsPanel::checkRecyclingIsAvailable()) return;

    const auto config = Config::getConfig();
    // The collection must hold more than one deck's worth: with a deck size of 30, an amount of 30
    // is turned away and 31 goes on.
    if (DictionaryUtils::getCardsAmountPerCatalog(owner()->getCardCollection()) <= config->getDeckCardsAmount()) {
        return InstanceMng::getLogPanel()->setLogText(
            TextManager::replaceParameters("TID_DECKBUILDER_RECYCLE_USE", {config->getMinCardsAmountForRecycling()}));
    }
    if (checkPanelMayOpen()) onStartEditingDeck({this, &KDDeckBuilderScreen::showRecyclePanel});
}

void KDDeckBuilderScreen::showRecyclePanel() {
    if (!mRecyclePanel) mRecyclePanel = make<RecycleCardsPanel>();
    showRecycleButton(false);
    // Set before the slide, so that getCurrentCardsPanel already answers the recycle panel when
    // its setup runs.
    setIsRecyclingMode(true);
    slidePanelIn(mRecyclePanel, 0);
}

void KDDeckBuilderScreen::slidePanelIn(const Ref<DeckCardsPanel>& panel, int deckIndex) {
    // From here on goBack asks about unsaved cards, even while the panel is still coming down.
    mEdidionStatus = STATUS_EDITING;
    mColumn->addChild(panel);
    // Added again after the panel to bring the title box to the front, since the panel would
    // otherwise cover it.
    mColumn->addChild(mDeckTitleBox);
    panel->setPosition(mDeckTitleBox->getBounds().center().x - panel->getWidth() / 2, -panel->getHeight());
    SpecialFX::createTransition(panel, {panel->getX(), stageHeight() * 0.1}, SLIDE_SECONDS, 0,
                                {panel, &DeckCardsPanel::setup, deckIndex});
}

void KDDeckBuilderScreen::setIsRecyclingMode(bool recycling) {
    mIsRecyclingMode = recycling;
    mBrowser->showRecycleCostOnCollection(recycling);
}

void KDDeckBuilderScreen::showRecycleButton(bool show) {
    mRecycleBG->setVisible(show);
    mRecycleButton->setVisible(show);
}

// What a panel changes

void KDDeckBuilderScreen::saveCurrentDeckConfiguration(int deckIndex) {
    // Replaces the whole deck at that index with what the deck panel holds, so showDeckPanel must
    // have made that panel before.
    owner()->setDeck(DictionaryUtils::dictionaryToArray(mDeckCardsPanel->getDeckCardsLoaded()), deckIndex);
    KDTracker::trackMiscAction(KDTracker::CATEGORY_DECK_BUILDER, KDTracker::ACTION_DECK_EDITED);
}

void KDDeckBuilderScreen::deleteCurrentCardsOnRecyclePanel() {
    for (const auto& entry : DictionaryUtils::dictionaryToArray(mRecyclePanel->getDeckCardsLoaded())) {
        owner()->removeCardFromCollection(entry);
    }
}

// Closing it

void KDDeckBuilderScreen::bringDeckSelectorBack() {
    // Must run while mIsRecyclingMode still tells which panel is down; onFinishEditing clears it
    // later. The panel is only taken off the column and is used again next time. The status
    // remains STATUS_EDITING until the decks are back, which keeps another panel from opening
    // meanwhile.
    getCurrentCardsPanel()->removeFromParent();
    mDeckTitleBox->setEditable(false);
    mDeckTitleBox->setTitle();
    mDeckTitleBox->fade(true);
    SpecialFX::createTransition(mDeckSelector, {mDeckSelector->getX(), getDeckSelectorY()}, SLIDE_SECONDS, 0,
                                {this, &KDDeckBuilderScreen::onFinishEditing});
}

void KDDeckBuilderScreen::onFinishEditing() {
    // In this order, because lockUI(false) would keep everything locked while mPanelSliding is
    // set.
    setPanelSliding(false);
    lockUI(false);
    mDeckSelector->refresh();
    mEdidionStatus = STATUS_NOT_EDITING;
    setIsRecyclingMode(false);
    showRecycleButton(true);
    mBrowser->showViewAllToggle(true);
    mBrowser->goToFirstPage();
    mBrowser->fillCollections();
}

}  // namespace brackmoor
