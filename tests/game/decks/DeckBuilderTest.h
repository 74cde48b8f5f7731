/*
 * Gives the deck tests one set of helpers that prepare the player's data directly, reach the
 * screen by touches and read the result back. Cards and decks are set with `giveUnits` and
 * `setDeck` before `showDeckBuilder`, and a panel must be open before cards are dragged to it or
 * rows swiped off it. Some helpers wait until the screen is ready again, while `fling`, `swipe`
 * and `tapAtOnce` return early so that a test can act during an animation.
 */
#pragma once

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/collection/CollectionBrowser.h"
#include "game/view/collection/DeckBuilderCard.h"
#include "game/view/components/LogPanel.h"
#include "game/view/decks/editing/CardSlotInfo.h"
#include "game/view/decks/editing/DeckCardsPanel.h"
#include "support/GameTest.h"

namespace brackmoor {

/// The real deck builder, worked by touches. `Game` is the offline or the online fixture.
template <class Game>
class DeckBuilderFixture : public Game {
protected:
    using Game::game;

    static Ref<UserData> owner() { return InstanceMng::getUserDataMng()->getOwnerUserData(); }
    // Null while another screen is showing, so the helpers that go through it need the deck
    // builder to be open.
    static Ref<KDDeckBuilderScreen> screen() { return KDDeckBuilderScreen::current(); }
    // Needs an open panel. The result is a reference into that panel, so read it at once and do
    // not hold it after the panel closes.
    static const CardCatalog& onPanel() { return screen()->getCurrentCardsPanel()->getDeckCardsLoaded(); }
    static std::string message() { return InstanceMng::getLogPanel()->getCurrentText(); }
    static std::string text(const char* id, int number = 0) { return TextManager::replaceParameters(id, {number}); }
    static int copiesIn(const CardCatalog& cards) { return DictionaryUtils::getCardsAmountPerCatalog(cards); }
    static DefRef<CardDef> card(const std::string& sku) { return InstanceMng::getCardsDefMng()->getDefBySku(sku); }
    // Null when the card is not on the page now showing; callers use this to tell when to turn the
    // page.
    static Ref<DeckBuilderCard> tile(const std::string& sku) {
        return screen()->getBrowser()->getCardInfoByCardSku(sku);
    }

    /// Gives the player that many different common units, of which a deck may hold two each, and answers them in the
    /// order of the pages.
    std::vector<std::string> giveUnits(int kinds, int copies) {
        game();
        CardCatalog cards;
        for (const auto& [sku, count] : DictionaryUtils::getAllUnitsCatalog()) {
            // Stops adding after `kinds` entries. If the catalogue held fewer common units, the
            // answer would simply be shorter. `std::ssize` keeps the comparison with the int
            // signed.
            if (std::ssize(cards) < kinds && card(sku)->getCardRarity() == "rarity_01") cards[sku] = copies;
        }
        owner()->setCardCollection(DictionaryUtils::dictionaryToArray(cards));
        return DictionaryUtils::getSkusByValue(cards);
    }

    /// From the title screen, as a player who is past the tutorial and whom nothing interrupts.
    void showDeckBuilder() {
        game();
        // Level, comic and greeting flags must be set before the tap on play, because the map acts
        // on them when it opens and a popup there would take the touches.
        owner()->setCurrentLevelSku("level_09");
        owner()->addComicRead("map_01", false);
        owner()->set30CardsPopupShown(true);
        owner()->set250GoldPopupShown(true);
        owner()->setRatePopupShown(true);
        game().tap("TID_GEN_PLAY");
        game().until("mapScreen");
        enterFromMap();
    }

    void enterFromMap() {
        // The map has to finish its own loads before it is asked to change to the deck builder.
        game().until([] { return !Root::assets()->isLoading(); }, "the map's loads");
        InstanceMng::getCurrentScreen()->dispatchEventWith("goToDeckBuilder", true);
        game().until("deckBuilderScreen");
        untilUnlocked();
    }

    void untilUnlocked() {
        game().until([] { return !screen()->isLocked(); }, "the unlocking");
    }

    void tapAndLoad(std::string_view name) {
        game().tap(name);
        untilUnlocked();
    }

    void openDeck(int index = 0) {
        // Decks count from 0 in the user data but from 1 on screen, so `openDeck(1)` taps title
        // #2.
        game().tap(fmt::format("DeckTitleDeckBuilder#{}", index + 1));
        game().locate("back_button");
    }

    void untilPanelHasGone() {
        // The status changes before the screen takes touches again, so both waits are needed.
        game().until([] { return screen()->getEdidionStatus() == KDDeckBuilderScreen::STATUS_NOT_EDITING; },
                     "the decks");
        untilUnlocked();
    }

    /// Returns while the copy is still fading.
    void fling(const std::string& sku) {
        const auto panel = screen()->getCurrentCardsPanel();
        // The card must be on the current page, or `tile` gives null here.
        game().drag(tile(sku)->getStageBounds().center(), panel->getStageBounds().center(), 0.05);
    }

    void drop(const std::string& sku, int copies = 1) {
        // Copies go one at a time, each with time to finish its fade. A refused copy uses up a
        // turn as well: three drops of a card limited to two leave two on the panel.
        for (; copies > 0; --copies) {
            fling(sku);
            game().wait(0.4);
        }
    }

    /// Returns while the row is still fading or sliding back.
    void swipe(const std::string& sku, double share = 0.7) {
        const Rectangle row = screen()->getCurrentCardsPanel()->getSlotByCardSku(sku)->getStageBounds();
        // Drags left by a share of the row's own width. The default of 0.7 is enough to give a
        // copy back, while 0.4 lets the row slide home.
        game().drag(row.center(), row.center() - Point{row.width * share, 0});
    }

    /// Without the wait of `tap` for things to come to rest.
    void tapAtOnce(std::string_view name) {
        game().press(drive::findAll(name).at(0)->getStageBounds().center());
        game().release();
    }

    static CardList listOf(const std::vector<std::string>& skus, int copies) {
        CardList entries;
        // Entries take the form `sku:copies`, which is what `setDeck` is given.
        for (const auto& sku : skus) entries.push_back(fmt::format("{}:{}", sku, copies));
        return entries;
    }
};

}  // namespace brackmoor
