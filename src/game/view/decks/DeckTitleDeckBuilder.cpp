/*
 * Handles a tap on a deck in the builder by opening it for editing, complete or not, as long as
 * the owner's collection could fill a deck at all.
 */
#include "game/view/decks/DeckTitleDeckBuilder.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {

void DeckTitleDeckBuilder::performOnTouchOps() {
    SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);

    // The check counts the whole collection, not this deck: with a full deck of 30, 29 usable
    // cards bring up the message and 30 open the editor.
    const int fullDeck = Config::getConfig()->getDeckCardsAmount();
    const auto& collection = InstanceMng::getUserDataMng()->getOwnerUserData()->getCardCollection();
    if (DictionaryUtils::getCatalogCardsAmountCheckingRestrictions(collection) < fullDeck) {
        return InstanceMng::getLogPanel()->setLogText(
            TextManager::replaceParameters("TID_DECKBUILDER_DECK_USE", {fullDeck}));
    }
    KDDeckBuilderScreen::current()->editDeck(getDeckIndex());
}

}  // namespace brackmoor
