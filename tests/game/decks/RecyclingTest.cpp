/*
 * Follows cards from the recycling panel out of the collection and the decks, and the gold that
 * comes back for them, on the client and on the server. Cards are dropped on the panel as they are
 * for a deck, then a save and a confirmation carry the exchange out. A player must keep at least
 * 30 copies, and the tests approach that limit with moves that have not settled. The last test
 * sends a long stream of quick inputs and checks the totals after every one.
 */
#include <random>

#include "drive/Monkey.h"
#include "game/decks/DeckBuilderTest.h"
#include "support/OnABadNetwork.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

class RecyclingTest : public DeckBuilderFixture<OnlineGameTest> {
protected:
    void openRecycling() {
        // Both waits matter: the panel's back button has to be there and the screen unlocked
        // before cards can be dropped.
        game().tap("recycle_button_up");
        game().locate("back_button");
        untilUnlocked();
    }

    static int worthOf(const CardCatalog& cards) {
        int gold = 0;
        // Priced by the copy: two copies of one card and one of another give twice the first price
        // plus the second.
        for (const auto& [sku, copies] : cards) gold += card(sku)->getGoldOnSell() * copies;
        return gold;
    }
};

TEST_F(RecyclingTest, CopiesLeaveCollectionAndDecksForGoldAndTheServerKnows) {
    const auto units = giveUnits(17, 2);
    // Seventeen kinds at two copies make 34 cards, so up to four may go. Deck 3 uses the two cards
    // sold below, which shows what a sale does to a deck.
    owner()->setDeck(listOf({units[0], units[1]}, 2), 3);
    showDeckBuilder();
    openRecycling();
    game().tap("save_button");
    EXPECT_EQ(message(), text("TID_DECKBUILDER_RECYCLE_ADD_FIRST"));

    // Only two copies are owned, so the third drop finds none left. Of the other card two go on
    // and one is swiped back, which leaves three copies to sell.
    drop(units[0], 3);
    drop(units[1], 2);
    swipe(units[1]);
    game().wait(0.5);
    const CardCatalog sold{{units[0], 2}, {units[1], 1}};
    // Worked out before the sale, since afterwards the player's gold already includes the payment.
    const int gold = owner()->getGold() + worthOf(sold);
    EXPECT_TRUE(isVisible(fmt::format("RecycleGoldCount>{}", worthOf(sold))));
    game().tap("save_button");
    game().tap("TID_GEN_BUTTON_OK");
    untilPanelHasGone();

    EXPECT_TRUE(isVisible(fmt::format("KDGoldVisor>{}", gold)));
    EXPECT_EQ(copiesIn(owner()->getCardCollection()), 31);
    // A deck cannot hold more copies than are owned: the first card is gone altogether and the
    // second falls to one.
    EXPECT_EQ(owner()->getDeck(3), (CardCatalog{{units[1], 1}}));
    EXPECT_EQ(storedProfile().at("collection"), owner()->getOwnerCollectionToString());
    const auto records = stored("cardsDeleted");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].at("cardsDeleted"), DictionaryUtils::catalogToString(sold));
    EXPECT_EQ(records[0].at("goldReceived"), worthOf(sold));
    // Counts the different cards, not the copies: three copies were sold, but of two cards.
    EXPECT_EQ(records[0].at("cardsAmount"), 2);
}

using RecyclingOnABadNetwork = OnABadNetwork<RecyclingTest>;

TEST_F(RecyclingOnABadNetwork, TheRecordReachesTheServerThoughItsTimeCouldNotBeHad) {
    const auto units = giveUnits(33, 1);
    showDeckBuilder();
    openRecycling();
    drop(units[0]);
    // Must come before the save, so that the failure strikes the request for the time that the
    // recycling makes.
    mProxy.spoilNext("/scripts/now");
    game().tap("save_button");
    game().tap("TID_GEN_BUTTON_OK");
    untilPanelHasGone();

    const auto records = stored("cardsDeleted");
    ASSERT_EQ(records.size(), 1U) << testing::PrintToString(mProxy.getLog());
    EXPECT_EQ(records[0].at("cardsDeleted"), units[0] + ":1");
    EXPECT_EQ(records[0].at("goldReceived"), worthOf({{units[0], 1}}));
}

TEST_F(RecyclingTest, ThirtyCardsStayHoweverQuickThePlayerIs) {
    const auto units = giveUnits(31, 1);
    showDeckBuilder();
    openRecycling();
    drop(units[0]);
    // With 31 cards only one may go. The second copy is still fading when save is tapped, yet it
    // has to be counted, and 31 - 2 falls below 30.
    fling(units[1]);
    tapAtOnce("save_button");
    EXPECT_EQ(message(), text("TID_DECKBUILDER_RECYCLE_BELOW_MIN", 30));

    // A copy slipped in between the confirmation and the recycling.
    swipe(units[1]);
    game().tap("save_button");
    game().tap("TID_GEN_BUTTON_OK");
    game().until([] { return !InstanceMng::getPopupMng()->getPopupShown(); }, "the popup's going");
    // The player confirmed one copy, and now two are on the panel. Nothing may be recycled then,
    // so the collection stays at 31.
    fling(units[2]);
    game().wait(1);
    EXPECT_EQ(copiesIn(owner()->getCardCollection()), 31);

    // With the extra copy taken back the exchange goes through and leaves exactly 30, after which
    // the panel refuses to open.
    swipe(units[2]);
    game().tap("save_button");
    game().tap("TID_GEN_BUTTON_OK");
    untilPanelHasGone();
    game().tap("recycle_button_up");
    EXPECT_EQ(message(), text("TID_DECKBUILDER_RECYCLE_USE", 30));
}

TEST_F(RecyclingTest, NothingIsRecycledWithoutAConnection) {
    const auto units = giveUnits(17, 2);
    showDeckBuilder();
    openRecycling();
    drop(units[0]);
    game().tap("save_button");
    // The position is noted while the server still runs, so the later tap needs no search for the
    // button.
    const Point ok = game().locate("TID_GEN_BUTTON_OK");
    killServer();
    game().wait(4);
    game().tap(ok);
    game().wait(1);
    EXPECT_TRUE(isVisible("PopupDeleteCards"));
    EXPECT_EQ(copiesIn(owner()->getCardCollection()), 34);
}

TEST_F(RecyclingTest, ANewCardIsMarkedUntilItIsZoomedOrDragged) {
    const auto units = giveUnits(15, 2);
    // The amounts 2, 1 and 1 add up to the 4 on the tab, while the glow appears once for each
    // card.
    owner()->setNewCardsCollection({units[0] + ":2", units[1] + ":1", units[2] + ":1"});
    showDeckBuilder();
    EXPECT_EQ(drive::findAll("new_card_glow").size(), 3U);
    EXPECT_TRUE(isVisible("tab_unit>4"));

    game().tap(tile(units[0]));
    game().until("KDInfoCardXL");
    game().tap(Point{5, 5});
    openDeck();
    // Picking the card up is enough to clear its mark, though it is let go outside the panel. Only
    // the third card is still new, both on screen and in the stored profile.
    game().drag(game().locate(tile(units[1])), {400, 600});
    EXPECT_EQ(drive::findAll("new_card_glow").size(), 1U);
    EXPECT_TRUE(isVisible("tab_unit>1"));
    EXPECT_EQ(storedProfile().at("newCardsCollection"), units[2] + ":1");
}

// The monkey alone would seldom get a card onto a panel, so most inputs here are aimed, with no regard for timing.
TEST_F(RecyclingTest, NoOrderOfInputsBreaksADeckOrTheBooks) {
    const auto units = giveUnits(20, 3);
    // All five decks begin with 14 kinds at two copies, 28 cards, so there is room to add two. The
    // collection starts at 60, well above the 30 that must remain.
    for (int deck = 0; deck < 5; ++deck) owner()->setDeck(listOf({units.begin() + 6, units.end()}, 2), deck);
    showDeckBuilder();
    // Recycling trades cards for their exact price, so gold plus the sale value of the collection
    // may never change, whatever the order of inputs.
    const auto wealth = [] { return owner()->getGold() + worthOf(owner()->getCardCollection()); };
    const int wealthAtStart = wealth();

    // A fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 chance(1);
    const auto pick = [&](const char* name) -> std::optional<Point> {
        const auto found = drive::findAll(name);
        // Empty when nothing has that name or when the chosen one cannot be touched; the input is
        // then skipped.
        return found.empty() ? std::nullopt : drive::findTouchPoint(found[chance() % found.size()]);
    };
    // Listing the save button twice doubles its chance of being picked.
    constexpr std::array TARGETS{"save_button",          "save_button",       "back_button",   "recycle_button_up",
                                 "DeckTitleDeckBuilder", "TID_GEN_BUTTON_OK", "db_down_arrow", "edit_button"};
    for (int input = 0; input < 900; ++input) {
        // An earlier input may have left the deck builder, so the way back in is taken before
        // going on.
        if (!screen()) enterFromMap();
        const auto roll = chance() % 20;
        // Of 20 equal chances, 7 drag a card to the panel, 2 swipe a row off, 1 goes to the monkey
        // and 10 tap a button.
        if (roll < 7) {
            if (const auto from = pick("DeckBuilderCard")) game().drag(*from, {860, 300}, 0.05);
        } else if (roll < 9) {
            if (const auto from = pick("CardSlotInfo")) game().drag(*from, *from - Point{200, 0}, 0.05);
        } else if (roll < 10) {
            drive::runMonkey(game(), 1);
        } else if (const auto place = pick(TARGETS.at(chance() % TARGETS.size()))) {
            game().press(*place);
            game().release();
        }
        // A gap of 0 to 14 frames lets many inputs fall in the middle of an animation.
        game().step(static_cast<int>(chance() % 15));

        const CardCatalog& collection = owner()->getCardCollection();
        ASSERT_EQ(wealth(), wealthAtStart);
        ASSERT_GE(copiesIn(collection), 30);
        // A colon that got into a deck name would add a part, so the count guards the separators
        // of the saved names.
        ASSERT_EQ(split(owner()->getDeckNamesToString(), ':').size(), 6U);
        for (int deck = 0; deck < 5; ++deck) {
            ASSERT_LE(copiesIn(owner()->getDeck(deck)), 30);
            for (const auto& [sku, copies] : owner()->getDeck(deck)) {
                ASSERT_LE(copies, std::min(2, DictionaryUtils::getCardAmount(collection, sku)));
            }
        }
    }
    // Without a single sale the checks above would prove little about recycling.
    EXPECT_LT(copiesIn(owner()->getCardCollection()), 60) << "nothing was ever recycled";
}

}  // namespace
}  // namespace brackmoor
