/*
 * Turns a deck into the wanted one by touches in the deck builder: it opens the deck's panel,
 * swipes surplus copies out, drags missing ones in, saves, and compares the stored deck with the
 * wanted one. Both editing loops read the panel afresh before every move instead of following a
 * plan made beforehand. Each move therefore has to show in the panel's counts before the next is
 * chosen. The deck builder must be the current screen or on its way.
 */
#include "drive/DeckBuilding.h"

#include <algorithm>

#include <fmt/format.h>

#include "drive/Driver.h"
#include "drive/StageSearch.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/model/rules/CardDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/collection/DeckBuilderCard.h"
#include "game/view/collection/KDTab.h"
#include "game/view/decks/DeckSelector.h"
#include "game/view/decks/DeckTitleDeckSelector.h"
#include "game/view/decks/editing/CardSlotInfo.h"
#include "game/view/decks/editing/DeckCardsPanel.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/core/Error.h"

namespace brackmoor::drive {
namespace {

/// A deck has 30 cards; this many moves without the deck coming right, and something is wrong.
constexpr int MOST_MOVES = 200;
/// A row swiped this far to the left gives a copy back; halfway would do.
constexpr double SWIPE_SHARE = 0.75;

// Asked for anew at each use, and null while there is no such screen, which is why awaitSettled
// tests it before anything else.
Ref<KDDeckBuilderScreen> screen() {
    return KDDeckBuilderScreen::current();
}

/// Until nothing slides or loads and the screen takes touches again.
void awaitSettled(Driver& driver, std::string_view what) {
    driver.until([] { return screen() && !screen()->isLocked() && !Root::assets()->isLoading(); }, what);
}

/// A card of which the panel has more copies than wanted: on view if there is such a one.
Ref<CardSlotInfo> findUnwanted(const DeckCardsPanel& panel, const CardCatalog& wanted) {
    // Stops at the first surplus row that can be touched. If none can, the last one found is
    // returned, and the caller scrolls towards it.
    Ref<CardSlotInfo> unwanted;
    for (const auto& [sku, copies] : panel.getDeckCardsLoaded()) {
        if (copies <= DictionaryUtils::getCardAmount(wanted, sku)) continue;
        unwanted = panel.getSlotByCardSku(sku);
        if (unwanted && findTouchPoint(unwanted)) break;
    }
    return unwanted;
}

// One copy leaves per swipe: with three copies in the deck and one wanted, the same card is swiped
// twice. Turns of the wheel count as moves too, so a row that never comes into view ends in a
// failure, not an endless loop.
void swipeOffUnwanted(Driver& driver, const DeckCardsPanel& panel, const CardCatalog& wanted) {
    for (int moves = 0; const auto row = findUnwanted(panel, wanted); ++moves) {
        if (moves == MOST_MOVES) fail("The deck keeps cards that it does not want");
        const auto list = panel.getScrollableContainer()->getStageBounds();
        if (!findTouchPoint(row)) {
            // Below or above the part of the list on view.
            driver.move(list.center());
            driver.turnWheel(row->getStageBounds().y > list.center().y ? -1 : 1);
            driver.wait(0.5);
            continue;
        }
        const auto sku = row->getCardDef()->getSku();
        const int before = panel.getDeckAmountByCardSku(sku);
        // The swipe is level, since only x changes: a row 200 wide that is touched at x = 300 is
        // let go at x = 150.
        const Point from = driver.locate(row);
        driver.drag(from, {from.x - row->getStageBounds().width * SWIPE_SHARE, from.y});
        // Without this wait the next pass could still count the copy that is leaving, and swipe
        // off one too many.
        driver.until([&] { return panel.getDeckAmountByCardSku(sku) < before; }, "a copy to leave the deck");
    }
}

/// The first card that the deck lacks, units first.
DefRef<CardDef> findMissing(const DeckCardsPanel& panel, const CardCatalog& wanted) {
    DefRef<CardDef> missing;
    for (const auto& [sku, copies] : wanted) {
        if (panel.getDeckAmountByCardSku(sku) >= copies) continue;
        const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku);
        // The lowest category index wins, and the strict comparison keeps the earlier card on a
        // tie: of categories 1, 0 and 0, the second card is chosen.
        if (!missing || card->getCategoryIndex() < missing->getCategoryIndex()) missing = card;
    }
    return missing;
}

// The missing card decides only which tab is opened. Once there, any tile on the page that the
// deck is short of is taken, which saves turning pages back and forth.
void dragInMissing(Driver& driver, const DeckCardsPanel& panel, const CardCatalog& wanted) {
    int direction = 1;  // of the pages
    for (int moves = 0; const auto missing = findMissing(panel, wanted); ++moves) {
        // Changes of tab and page count as moves as well, so the search for a card that is on no
        // page comes to an end here.
        if (moves == MOST_MOVES) fail("The collection does not give the deck " + missing->getSku());
        const int category = missing->getCategoryIndex();
        const auto tiles = findAll<DeckBuilderCard>();
        // The first tile speaks for the whole page. An empty page also leads to a tap on the tab.
        if (tiles.empty() || tiles.front()->getCardDef()->getCategoryIndex() != category) {
            // The category index serves as the position of the tab among those found; at() throws
            // if there is no such tab.
            driver.tap(findAll<KDTab>().at(static_cast<std::size_t>(category)));
            awaitSettled(driver, "the cards of a tab");
            continue;
        }
        const auto tile = std::ranges::find_if(tiles, [&](const auto& candidate) {
            const auto sku = candidate->getCardDef()->getSku();
            return panel.getDeckAmountByCardSku(sku) < DictionaryUtils::getCardAmount(wanted, sku);
        });
        if (tile == tiles.end()) {
            // On another page: forth to the last, then back.
            const auto arrow = [&] {
                const auto arrows = findAll(direction > 0 ? "db_down_arrow" : "db_up_arrow");
                if (arrows.empty()) fail("The deck builder shows no page arrows");
                return arrows.front();
            };
            // An arrow that cannot be touched means the end in that direction. The next call of
            // arrow() reads the changed direction and finds the opposite one: from page 2 of 3 the
            // search goes to 3, then to 2 and 1.
            if (!findTouchPoint(arrow())) direction = -direction;
            driver.tap(arrow());
            awaitSettled(driver, "the next page");
            continue;
        }
        // The tile's own card is counted, as it need not be the one that findMissing named.
        const auto sku = (*tile)->getCardDef()->getSku();
        const int before = panel.getDeckAmountByCardSku(sku);
        driver.drag(driver.locate(*tile), panel.getScrollableContainer()->getStageBounds().center());
        driver.until([&] { return panel.getDeckAmountByCardSku(sku) > before; }, "a copy to join the deck");
    }
}

}  // namespace

void buildDeck(Driver& driver, int deckIndex, const CardCatalog& wanted) {
    awaitSettled(driver, "the deck builder");
    driver.tap(screen()->getDeckSelector()->getDeckTitleByIndex(deckIndex));
    driver.until([] { return screen()->getCurrentCardsPanel() && screen()->getCurrentCardsPanel()->isOpen(); },
                 "the deck's panel");
    awaitSettled(driver, "the deck's panel");
    const auto panel = screen()->getCurrentCardsPanel();

    // Surplus goes first so that a full deck has room: to exchange two of 30 cards, it shrinks to
    // 28 and then fills up again.
    swipeOffUnwanted(driver, *panel, wanted);
    dragInMissing(driver, *panel, wanted);
    driver.tap("DeckCardsPanel>save_button");
    driver.until([] { return KDDeckBuilderScreen::isCurrentWithStatus(KDDeckBuilderScreen::STATUS_NOT_EDITING); },
                 "the deck to be saved");
    awaitSettled(driver, "the deck builder");

    // The check reads the player's profile, not the panel, so it covers the saving too. The
    // message counts decks from one: index 0 is reported as deck 1.
    const auto stored = InstanceMng::getUserDataMng()->getOwnerUserData()->getDeck(deckIndex);
    if (stored != wanted) fail(fmt::format("Deck {} was not stored as built", deckIndex + 1));
}

}  // namespace brackmoor::drive
