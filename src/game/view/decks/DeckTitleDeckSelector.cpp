/*
 * Builds and updates one row of a deck list and answers taps on it. A new row shows a grey name
 * and the text for an empty deck until refresh compares the deck with the owner's collection. The
 * outcome, kept in mAvailable, decides whether a tap chooses the deck or only shows a message. The
 * light and the hover dimming go through virtual methods, so a subclass can give them another
 * meaning without touching the handling here.
 */
#include "game/view/decks/DeckTitleDeckSelector.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "game/view/decks/DeckSelectorMini.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr Rgb UNFILLED_NAME_COLOR = 0xC0C0C0;
constexpr double PULSE_SECONDS = 1;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

void showAtOnce(const std::string& message) {
    InstanceMng::getLogPanel()->setLogText(message, /*persistent=*/false, /*typed=*/false);
}

}  // namespace

DeckTitleDeckSelector::DeckTitleDeckSelector(int deckIndex, const Ref<DeckSelectorMini>& parent)
    : mParentDeckSelector(parent), mDeckIndex(deckIndex) {}

// The background comes first because the other parts are placed by its size, and the decoration
// before the name, whose width is what the decoration leaves.
void DeckTitleDeckSelector::init() {
    mBG = addNew<KDImage>(getBGName());
    mBGActiveDeck = addInCorner("active_deck");
    mBGActiveDeck->setVisible(false);
    mBGIncompleteDeck = addInCorner("incomplete_deck");
    mBGIncompleteDeck->setVisible(false);
    mBGDecoration = addInCorner("icon_deck");
    createTitleTextfield();
    createStatus();
    addEventListener(TouchEvent::TOUCH, this, &DeckTitleDeckSelector::onTouch);

    SpecialFX::createYoYoAlphaTransition(mStatusLight, 0.6, PULSE_SECONDS);
    SpecialFX::createYoYoAlphaTransition(mTitleTextfield, 0.5, PULSE_SECONDS);
}

// The pulses run on the children, not on the row, so they are stopped child by child before the
// children go.
void DeckTitleDeckSelector::dispose() {
    for (const auto& child : getChildren()) Tweens::killTweensOf(child);
    Component::dispose();
}

Rectangle DeckTitleDeckSelector::getArea() const {
    return mBG->getBounds();
}

// The image's right edge lies at 90% of the background's width and its bottom at 95% of the
// height: on a 200 by 100 background, a 20 by 20 image stands at (160, 75).
Ref<KDImage> DeckTitleDeckSelector::addInCorner(std::string_view textureName) {
    auto image = addNew<KDImage>(textureName);
    image->setPosition(mBG->getWidth() * 0.9 - image->getWidth(), mBG->getHeight() * 0.95 - image->getHeight());
    return image;
}

void DeckTitleDeckSelector::createTitleTextfield() {
    mTitleTextfield = addNew<KDTextfield>(mBG->getWidth() * 0.8 - mBGDecoration->getWidth(), mBG->getHeight() * 0.8, "",
                                          UNFILLED_NAME_COLOR);
    // A box 0.8 of the height tall that starts at 0.25 ends at 1.05, a little below the
    // background.
    mTitleTextfield->setPosition(mBG->getWidth() * 0.1, mBG->getHeight() * 0.25);
    updateTitleTextfield();
}

void DeckTitleDeckSelector::createStatus() {
    mStatusLight = addNew<KDImage>("light_off");
    mStatusLight->setY(mStatusLight->getHeight() / 10);

    mStatusTextfield =
        addNew<KDTextfield>(mBG->getWidth() / 2.73, mBG->getHeight() * 0.25, TextManager::getText("TID_GEN_EMPTY"),
                            BLACK, KDResourceMng::FONT_1942_SUBTITLE_SIZE);
    mStatusTextfield->setFontName(KDResourceMng::FONT_1942);
    mStatusTextfield->setPosition(mBG->getWidth() * 0.17, 7.5);
}

void DeckTitleDeckSelector::updateTitleTextfield() {
    mTitleTextfield->setText(toUpperCase(owner()->getDeckName(mDeckIndex)));
}

void DeckTitleDeckSelector::updateStatusLight() {
    mStatusLight->setTexture(Root::assets()->getTexture(isLightGreen() ? "light_green" : "light_red"));
}

// The flag is set before the light is chosen, since isLightGreen reads it here.
void DeckTitleDeckSelector::setIsSelectedDeck(bool selected) {
    mIsSelectedDeck = selected;
    mBGActiveDeck->setVisible(selected);
    updateStatusLight();
}

void DeckTitleDeckSelector::refresh() {
    mAvailable = DictionaryUtils::checkIfDeckSizeCorrect(owner()->getDeck(mDeckIndex), owner()->getCardCollection());
    mTitleTextfield->setColor(WHITE);
    // The name keeps clear of the mark, which mirrored rows have on the left.
    if (mBGDecoration->getX() < mBG->getWidth() / 2) mTitleTextfield->setX(mBGDecoration->getBounds().right());
    mStatusTextfield->setText(
        toUpperCase(TextManager::getText(mAvailable ? "TID_GEN_AVAILABLE" : "TID_GEN_INCOMPLETE")));
    mBGIncompleteDeck->setVisible(!mAvailable);
    updateStatusLight();
}

void DeckTitleDeckSelector::onTouch(TouchEvent& event) {
    if (event.isSingleTap(this)) performOnTouchOps();
    // Read after the tap is handled, so the dimming follows whatever state the tap leaves.
    mBG->setAlpha(dimsUnderPointer() && event.isHovering(this) ? HOVER_ALPHA : 1);
}

// mAvailable starts out false, so a tap before the first refresh is refused like one on an
// incomplete deck.
void DeckTitleDeckSelector::performOnTouchOps() {
    if (!mAvailable) return showAtOnce(TextManager::getText("TID_GEN_GO_DB"));
    selectDeck();
    mParentDeckSelector->markSelectedDeck(mDeckIndex);
}

void DeckTitleDeckSelector::selectDeck() {
    owner()->setSelectedDeckIndex(mDeckIndex, /*persist=*/true);
    showAtOnce(TextManager::getText("TID_GEN_DECK_SELECTED") + " " + owner()->getDeckName(mDeckIndex));
}

}  // namespace brackmoor
