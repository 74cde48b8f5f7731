/*
 * Adapts the deck column for two players by giving each side its own colours, layout and stored
 * selection. The base class's init calls the overrides here, and they read mIsOpponent, so that
 * must be set before init runs. A row writes the choice through playerData, and
 * getSelectedDeckIndex reads it back from the same place when the rows are first marked.
 */
#include "game/view/decks/DeckSelectorPvP.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/decks/DeckTitleDeckSelector.h"

namespace brackmoor {
namespace {

Ref<UserData> playerData(bool isOpponent) {
    const auto userData = InstanceMng::getUserDataMng();
    return isOpponent ? userData->getOpponentUserData() : userData->getOwnerUserData();
}

/// Blue for the owner; red and mirrored for the second player.
class DeckTitleDeckSelectorPvP : public DeckTitleDeckSelector {
public:
    DeckTitleDeckSelectorPvP(int deckIndex, const Ref<DeckSelectorMini>& parent, bool isOpponent)
        : DeckTitleDeckSelector(deckIndex, parent), mIsOpponent(isOpponent) {}

protected:
    void init() override {
        // The base class makes the parts that are moved below, so it has to run first.
        DeckTitleDeckSelector::init();
        if (!mIsOpponent) return;

        const double width = mBG->getWidth();
        // On a row 200 wide, the marks go to 20 and the text to 94, while the light ends at the
        // right edge.
        for (const auto& mark : {mBGDecoration, mBGActiveDeck, mBGIncompleteDeck}) mark->setX(width * 0.1);
        mStatusLight->setX(width - mStatusLight->getWidth());
        mStatusTextfield->setX(width * 0.47);
    }

    std::string getBGName() const override {
        return mIsOpponent ? DeckSelectorPvP::BG_NAME_OPPONENT : DeckSelectorPvP::BG_NAME_OWNER;
    }

    void selectDeck() override {
        playerData(mIsOpponent)->setSelectedDeckIndexPvP(getDeckIndex());
        // The index is stored for the player who chose, but the name in the log comes from the
        // owner's decks for both.
        const std::string name = InstanceMng::getUserDataMng()->getOwnerUserData()->getDeckName(getDeckIndex());
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_DECK_SELECTED") + " " + name);
    }

private:
    bool mIsOpponent;
};

}  // namespace

void DeckSelectorPvP::createBG() {
    DeckSelectorMini::createBG();
    // A scale of -1 flips the picture about its origin, which would leave it to the left of the
    // column. Moving it right by its width brings it back: at 300 wide it spans 300 down to 0.
    mBG->setX(mBG->getWidth());
    mBG->setScaleX(-1);
}

void DeckSelectorPvP::createTitle() {
    DeckSelectorMini::createTitle();
    // The base class has already set its own font and text, so these calls must follow it.
    mTitleTextfield->setFontName(mIsOpponent ? KDResourceMng::FONT_STD_RED : KDResourceMng::FONT_STD_BLUE);
    mTitleTextfield->setText(TextManager::getText(mIsOpponent ? "TID_PVP_PLAYER_2" : "TID_PVP_PLAYER_1"));
}

Ref<DeckTitleDeckSelector> DeckSelectorPvP::createDeckTitle(int index) {
    return make<DeckTitleDeckSelectorPvP>(index, this, mIsOpponent);
}

int DeckSelectorPvP::getSelectedDeckIndex() const {
    return playerData(mIsOpponent)->getSelectedDeckIndexPvP();
}

}  // namespace brackmoor
