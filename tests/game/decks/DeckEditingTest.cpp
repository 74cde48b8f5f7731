/*
 * Covers a deck from its first card to a battle: limits, names, saving, leaving and the animations
 * in between. Most tests open a panel on a prepared deck, move cards by drag and swipe, and then
 * compare the panel, the tiles and the stored deck, which may differ until a save. Several act
 * while a card is still fading or a panel still sliding, so the mix of waiting and non-waiting
 * helpers is part of what they test. One test starts a second process on the same storage to read
 * back what the first one saved.
 */
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/decks/DeckBuilderTest.h"
#include "game/view/popups/Popup.h"
#include "platform/tween/Tweens.h"
#include "support/DrivenProcess.h"

namespace brackmoor {
namespace {

class DeckEditingTest : public DeckBuilderFixture<GameTest> {
protected:
    void rename(const std::string& name) {
        // Typing after this tap replaces the whole name, so each call starts afresh whatever was
        // typed before.
        game().tap("edit_button");
        game().type(name);
    }

    /// Deck 0 lacks one card, and has none of the first two.
    std::vector<std::string> openAlmostFullDeck() {
        auto units = giveUnits(17, 3);
        // Units 3 to 16 give 14 kinds at two copies, which is 28; the single copy of `units[2]`
        // makes 29 of 30.
        auto deck = listOf({units.begin() + 3, units.end()}, 2);
        deck.push_back(units[2] + ":1");
        owner()->setDeck(deck, 0);
        showDeckBuilder();
        openDeck();
        return units;
    }
};

TEST_F(DeckEditingTest, ADeckBuiltByHandSurvivesARestartAndGoesIntoBattle) {
    const TemporaryFolder storage;
    drive::DriverOptions options;
    options.game.storage = storage.getPath();
    options.game.language = "ru";
    launch(options).until("menuScreen");
    const auto units = giveUnits(16, 2);
    showDeckBuilder();

    openDeck(1);
    for (std::size_t index = 0; index < 15; ++index) {
        // The units come in page order, so turning forward is enough to find the next one. Fifteen
        // kinds at two copies fill the deck to 30.
        if (!tile(units[index])) tapAndLoad("db_down_arrow");
        drop(units[index], 2);
    }
    game().tap("edit_button");
    const Rectangle input = drive::findAll("TextInput").at(0)->getStageBounds();
    // A tap just inside the right edge sets the caret behind the existing name, so the typed text
    // is added: `КОЛОДА 2` becomes `КОЛОДА 27 B`.
    game().tap(Point{input.right() - 4, input.center().y});
    game().type("7 b");
    game().tap("save_button");
    untilPanelHasGone();
    EXPECT_EQ(owner()->getDeckName(1), "КОЛОДА 27 B");

    // The new process shares only the storage folder and the language, so the deck it lists must
    // have come from what was saved.
    DrivenProcess restarted({"--storage", storage.getPath().string(), "--lang", "ru"});
    for (const char* command :
         {"until menuScreen", "tap TID_GEN_PLAY", "until mapScreen", "tap level_09", "tap \"КОЛОДА 27 B\"",
          "tap KDPopupPlayLevel>TID_GEN_BUTTON_OK", "until battleScreen", "myturn"}) {
        restarted.run(command);
    }
    const auto side = restarted.run("state").at("battle").at("owner");
    CardCatalog dealt;
    // Part of the deck is already in the hand when the turn begins, so hand and pile are added up
    // to get the full 30.
    for (const char* place : {"hand", "pile"}) {
        for (const auto& sku : side.at(place)) ++dealt[sku.get<std::string>()];
    }
    EXPECT_EQ(dealt, owner()->getDeck(1));
    EXPECT_EQ(copiesIn(dealt), 30);
    restarted.run("autoplay");
}

TEST_F(DeckEditingTest, ACardStopsAtItsLimitAndASwipeGivesACopyBack) {
    const auto sku = giveUnits(15, 3).front();
    showDeckBuilder();
    openDeck();
    // A card let go away from the panel must not be added.
    game().drag(game().locate(tile(sku)), {400, 600});
    game().wait(0.4);
    EXPECT_THAT(onPanel(), testing::IsEmpty());

    // Three copies are owned but a deck takes two, so the third drop brings the message and one
    // copy stays on the tile.
    drop(sku, 3);
    EXPECT_EQ(onPanel(), (CardCatalog{{sku, 2}}));
    EXPECT_EQ(message(), text("TID_DECKBUILDER_CARD_AMOUNT", 2));
    EXPECT_EQ(tile(sku)->getAmount(), 1);
    EXPECT_TRUE(isVisible("amount_socket_limited") && isVisible("2/30"));

    // Too short a pull: the row returns and both copies stay.
    swipe(sku, 0.4);
    game().wait(0.4);
    EXPECT_TRUE(isVisible("CardSlotInfo>x2"));
    swipe(sku);
    game().wait(0.7);
    EXPECT_TRUE(isVisible("CardSlotInfo>x1") && isVisible("1/30"));
    EXPECT_FALSE(isVisible("amount_socket_limited"));
    swipe(sku);
    game().wait(0.7);
    EXPECT_FALSE(isVisible("CardSlotInfo"));
    EXPECT_EQ(tile(sku)->getAmount(), 3);
}

TEST_F(DeckEditingTest, ACopyStillFadingCountsAgainstTheNextDrop) {
    const auto units = openAlmostFullDeck();
    // The deck holds 29, so this copy takes the last place before its fade ends. The second fling
    // must already see 30 and be refused, leaving all three copies on its tile.
    fling(units[0]);
    fling(units[1]);
    game().wait(0.5);
    EXPECT_EQ(copiesIn(onPanel()), 30);
    EXPECT_EQ(message(), text("TID_DECKBUILDER_DECK_AMOUNT", 30));
    EXPECT_EQ(tile(units[1])->getAmount(), 3);
}

TEST_F(DeckEditingTest, MovesStillFadingSurviveAPageTurnAndASave) {
    const auto units = openAlmostFullDeck();
    fling(units[0]);
    // The page is turned while the copy is still on its way, which must neither lose it nor count
    // it twice.
    tapAtOnce("db_down_arrow");
    tapAndLoad("db_up_arrow");
    EXPECT_EQ(copiesIn(onPanel()), 30);

    // One copy leaves and another arrives, 30 - 1 + 1, and save is tapped before either has
    // settled. The stored deck is read without a wait, so the save itself has to take in both
    // moves.
    swipe(units[2]);
    fling(units[1]);
    tapAtOnce("save_button");
    EXPECT_EQ(copiesIn(owner()->getDeck(0)), 30);
    EXPECT_TRUE(owner()->getDeck(0).contains(units[1]));
    EXPECT_FALSE(owner()->getDeck(0).contains(units[2]));
}

TEST_F(DeckEditingTest, OnlyAGoodNameIsSaved) {
    giveUnits(15, 2);
    showDeckBuilder();
    openDeck();
    const auto names = owner()->getDeckNames();
    // The duplicate check ignores case. Two blanks are too short, and so is the third name, of
    // which only `ab` is left once the other characters are dropped. Three blanks are long enough
    // but hold nothing to read.
    for (const auto& [name, refusal] : {std::pair{"deck 2", "TID_DECKBUILDER_NAME_DUPLICATED"},
                                        {"  ", "TID_DECKBUILDER_DECK_NAME_MIN"},
                                        {"a,:'ж\"b", "TID_DECKBUILDER_DECK_NAME_MIN"},
                                        {"   ", "TID_DECKBUILDER_DECK_NAME_INVALID"}}) {
        rename(name);
        game().tap("save_button");
        EXPECT_EQ(message(), text(refusal)) << name;
    }
    rename("a,deck_01:b 3456789");
    // A good name must still be refused while the player is queued for a match. The flag is
    // static, so it is cleared by hand before the save that should succeed.
    PvPConnectionMng::smUserInPvPQueue = true;
    game().tap("save_button");
    EXPECT_EQ(message(), text("TID_PVP_FEATURE_BLOCKED"));
    EXPECT_EQ(owner()->getDeckNames(), names);

    PvPConnectionMng::smUserInPvPQueue = false;
    game().tap("save_button");
    untilPanelHasGone();
    // Comma, underscore and colon are dropped, the rest is cut to 12 characters and shown in
    // capitals: `adeck01b 3456789` ends as `ADECK01B 345`.
    EXPECT_TRUE(isVisible("DeckSelector>ADECK01B 345"));
    openDeck(1);
    EXPECT_TRUE(isVisible("DeckTitleBox>DECK 2"));
}

TEST_F(DeckEditingTest, LeavingAsksFirstAndStoresNothing) {
    const auto units = openAlmostFullDeck();
    // A copy, not a reference, so it still holds the old deck when compared at the end.
    const CardCatalog stored = owner()->getDeck(0);
    drop(units[0]);
    game().pressBackKey();
    // The second button declines to leave, so the panel stays open with the 30 cards not yet
    // saved.
    game().tap("PopupUnsavedData>KDButton#2");
    game().until("!PopupUnsavedData");
    EXPECT_EQ(copiesIn(onPanel()), 30);

    // The wish to leave the screen went with the question: this one is about the panel only.
    game().tap("back_button");
    game().tap("TID_GEN_BUTTON_OK");
    untilPanelHasGone();
    EXPECT_EQ(owner()->getDeck(0), stored);
    openDeck();
    EXPECT_TRUE(isVisible("29/30"));
}

TEST_F(DeckEditingTest, APopupThatOpensWhileThePanelSlidesInArrives) {
    giveUnits(15, 2);
    showDeckBuilder();
    // In the middle of the panel's slide, and on each of its last frames.
    for (const int frames : {15, 28, 29, 30}) {
        game().tap("DeckTitleDeckBuilder");
        game().until([] { return screen()->getEdidionStatus() == KDDeckBuilderScreen::STATUS_EDITING; }, "the panel");
        game().step(frames - 1);
        screen()->goBack();
        game().wait(1);
        // The popup has to end up in the middle of the stage, within one unit, even though it
        // opened while the panel was moving.
        EXPECT_NEAR(InstanceMng::getPopupMng()->getPopupShown()->getStageBounds().center().x, stageWidth() / 2, 1);
        game().tap("TID_GEN_BUTTON_OK");
        game().until("mapScreen");
        enterFromMap();
    }
}

// The search for a match, retried requests and the like keep their timers, owned by nobody or by a manager.
TEST_F(DeckEditingTest, OpeningADeckLeavesTheTimersOfTheRestOfTheGame) {
    giveUnits(15, 2);
    showDeckBuilder();
    int fired = 0;
    // One timer has no owner and the other belongs to the popup manager. Opening a deck may
    // neither cancel them nor set them off early, so the count is 0 at first and 2 after five
    // seconds.
    delayedCall(5, [&fired] { ++fired; });
    delayedCall(5, InstanceMng::getPopupMng(), [&fired] { ++fired; });
    openDeck();
    EXPECT_EQ(fired, 0);
    game().wait(5);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace brackmoor
