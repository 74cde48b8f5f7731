#include "game/view/decks/DeckTitleDeckBuilder.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/model/rules/ConfigDef.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/Look.h"
#include "game/view/decks/DeckSelectorMini.h"
#include "platform/core/Trace.h"

namespace brackmoor {

void DeckTitleDeckBuilder::performOnTouchOps() {
    SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);

    const int fullDeck = Config::getConfig()->getDeckCardsAmount();
    const auto& collection = InstanceMng::getUserDataMng()->getOwnerUserData()->getCardCollection();
    if (DictionaryUtils::getCatalogCardsAmountCheckingRestrictions(collection) < fullDeck) {
        return InstanceMng::getLogPanel()->setLogText(
            TextManager::replaceParameters("TID_DECKBUILDER_DECK_USE", {fullDeck}));
    }
    // While all cards are on view, "TID_DECKBUILDER_VIEWALL" is the answer instead.
    notBuiltYet("KDDeckBuilderScreen::getEdidionStatus");
    startEditing();
}

void DeckTitleDeckBuilder::startEditing() {
    constexpr double SLIDE_SECONDS = 0.5;
    notBuiltYet(
        "KDDeckBuilderScreen::onStartEditingDeck, lockUI(true), showRecycleButton(false), showDeckTitle(false)");

    SoundManager::getInstance().playSound(Constants::SOUND_PANEL_DOWN, SoundManager::TYPE_SFX);
    SpecialFX::createTransition(mParentDeckSelector, {mParentDeckSelector->getX(), stageHeight()}, SLIDE_SECONDS, 0,
                                {this, &DeckTitleDeckBuilder::showDeck});
}

void DeckTitleDeckBuilder::showDeck() {
    notBuiltYet("KDDeckBuilderScreen::showDeckPanel, updateDeckTitleLabel, showDeckTitle(true), setEditButtonVisible");
}

}  // namespace brackmoor
