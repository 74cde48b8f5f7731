/*
 * Builds a background, a title and one row for each deck that the configuration allows, then marks
 * the selected one. Subclasses change the look, the kind of row and the source of the selection by
 * overriding the steps that init runs. The rows are kept in deck order, so a deck's index is also
 * its place in mDeckTitles.
 */
#include "game/view/decks/DeckSelectorMini.h"

#include <cmath>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "game/view/decks/DeckTitleDeckSelector.h"

namespace brackmoor {

void DeckSelectorMini::init() {
    // The background comes first, because the title and the rows take their sizes and places from
    // it.
    createBG();
    createTitle();
    showUserDecks();
}

void DeckSelectorMini::dispose() {
    mDeckTitles.clear();
    disposeAll(mBG, mTitleTextfield);
    Component::dispose();
}

void DeckSelectorMini::createBG() {
    mBG = addNew<KDImage>(BG_DECK_SELECTOR_NAME);
}

void DeckSelectorMini::createTitle() {
    mTitleTextfield =
        addNew<KDTextfield>(mBG->getWidth() * 0.8, mBG->getHeight() / 9, TextManager::getText("TID_LEVEL_DECK_CHOOSE"),
                            WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mTitleTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);
    mTitleTextfield->setPosition(centred(mBG->getWidth(), mTitleTextfield->getWidth()), 5);
}

Ref<DeckTitleDeckSelector> DeckSelectorMini::createDeckTitle(int index) {
    return make<DeckTitleDeckSelector>(index, this);
}

int DeckSelectorMini::getSelectedDeckIndex() const {
    return InstanceMng::getUserDataMng()->getOwnerUserData()->getSelectedDeckIndex();
}

// The rows are spread evenly over what the title leaves.
void DeckSelectorMini::showUserDecks() {
    const int count = Config::getConfig()->getMaxDecksAmount();
    // A subclass may make no title, and the rows then share the full height.
    const double top = mTitleTextfield ? mTitleTextfield->getHeight() : 0;
    for (int index = 0; index < count; ++index) {
        const auto row = createDeckTitle(index);
        const Rectangle area = row->getArea();
        // There is one gap more than there are rows, for the space below the last. With a
        // background of 500, a title of 50 and four rows of 90, the gap is (500 - 50 - 360) / 5 =
        // 18, and the rows start at 68, 176, 284 and 392.
        const double gap = std::floor((mBG->getHeight() - top - count * area.height) / (count + 1));
        row->setPosition(centred(mBG->getWidth(), area.width), top + gap + index * (area.height + gap));
        addChild(row);
        mDeckTitles.push_back(row);
    }
    markSelectedDeck(getSelectedDeckIndex());
}

void DeckSelectorMini::markSelectedDeck(int index) {
    // Each row is set, not just the new one, so the old mark goes in the same pass. An index
    // without a row clears them all.
    for (const auto& row : mDeckTitles) row->setIsSelectedDeck(row->getDeckIndex() == index);
}

void DeckSelectorMini::refresh() {
    for (const auto& row : mDeckTitles) row->refresh();
}

Ref<DeckTitleDeckSelector> DeckSelectorMini::getDeckTitleByIndex(int index) const {
    return index >= 0 && index < std::ssize(mDeckTitles) ? mDeckTitles[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace brackmoor
