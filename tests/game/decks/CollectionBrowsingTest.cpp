/*
 * Checks how the collection side of the deck builder shows cards: pages, filters, the view of all
 * cards, and what stays in memory. Each test stocks the player's collection first, opens the
 * screen, works it by touches and then compares the tiles in the display tree with the collection
 * or the catalogues. Page turns and filter taps go through `tapAndLoad`, because the tiles may
 * only be read once the screen has unlocked.
 */
#include "game/decks/DeckBuilderTest.h"
#include "game/view/collection/FilterToggles.h"
#include "platform/display/Texture.h"

namespace brackmoor {
namespace {

class CollectionBrowsingTest : public DeckBuilderFixture<GameTest> {
protected:
    static std::vector<std::string> page() {
        std::vector<std::string> skus;
        for (const auto& tile : drive::findAll<DeckBuilderCard>()) skus.push_back(tile->getCardDef()->getSku());
        return skus;
    }
    // An arrow counts as enabled when a touch can reach it. `at(0)` throws if no arrow of that
    // name exists, so a missing arrow cannot pass for a disabled one.
    static bool isEnabled(const std::string& arrow) {
        return drive::findTouchPoint(drive::findAll(arrow).at(0)).has_value();
    }
};

TEST_F(CollectionBrowsingTest, ArrowsAndLeverTurnThePagesAndOnlyOnePageOfPicturesIsKept) {
    // With six tiles to a page, 13 kinds make pages of 6, 6 and 1, so `units.back()` stands alone
    // on the third.
    const auto units = giveUnits(13, 1);
    showDeckBuilder();
    EXPECT_EQ(page(), std::vector(units.begin(), units.begin() + 6));
    EXPECT_FALSE(isEnabled("db_up_arrow"));

    tapAndLoad("db_down_arrow");
    EXPECT_TRUE(isVisible("Page 2/3"));
    // The picture of a card that has left the page must be released, while a faction frame that
    // the new page also uses must stay loaded.
    EXPECT_FALSE(Root::assets()->hasTexture(card(units[0])->getBGImageName()));
    EXPECT_TRUE(Root::assets()->hasTexture(card(units[0])->getFactionFrameBGName())) << "the next page shows it too";

    game().wait(2);
    const Point rest = game().locate("PageLever");
    game().drag(rest, rest + Point{0, 300});
    game().wait(1.1);
    // The lever has to spring back to where it was grabbed, since the next drag starts from the
    // same point.
    EXPECT_EQ(game().locate("PageLever"), rest);
    EXPECT_EQ(page(), std::vector{units.back()});
    EXPECT_FALSE(isEnabled("db_down_arrow"));

    // A slow pull that overshoots a little is still one page.
    game().drag(rest, rest - Point{0, 110}, 1);
    EXPECT_TRUE(isVisible("Page 2/3"));
}

TEST_F(CollectionBrowsingTest, FiltersSiftTheSelectedTabButNeverHideOrdersByArm) {
    game();
    owner()->setCardCollection(DictionaryUtils::dictionaryToArray(DictionaryUtils::getAllUnitsCatalog()));
    const CardCatalog orders = DictionaryUtils::getAllActionsCatalog();
    // Units and orders must both be in the collection after this second call, as the checks below
    // read filled tabs for each.
    owner()->setCardCollection(DictionaryUtils::dictionaryToArray(orders));
    showDeckBuilder();
    // Starting from the second page shows that a filter brings the browser back to page 1.
    tapAndLoad("db_down_arrow");

    // The toggles start lit, so each tap takes one group out. What remains is faction 03 with
    // subcategory 03.
    for (const char* toggle : {"faction_01", "faction_02", "faction_04", "scategory_01", "scategory_02"}) {
        tapAndLoad(toggle);
    }
    EXPECT_TRUE(isVisible("Page 1/*"));
    ASSERT_FALSE(page().empty());
    for (const auto& sku : page()) {
        EXPECT_EQ(card(sku)->getFactionSku(), "faction_03");
        // A card can belong to several subcategories, so it stays as long as one of them is still
        // lit.
        EXPECT_THAT(card(sku)->getSubCategorySku(), testing::Contains("scategory_03"));
    }

    // With the last subcategory off no unit passes, yet the browser still shows one empty page.
    // The count on the orders tab must not change, because arms do not apply to orders.
    tapAndLoad("scategory_03");
    EXPECT_THAT(page(), testing::IsEmpty());
    EXPECT_TRUE(isVisible("Page 1/1") && isVisible("tab_unit>0"));
    EXPECT_TRUE(isVisible(fmt::format("tab_order>{}", orders.size())));

    tapAndLoad("tab_order");
    EXPECT_FALSE(page().empty());
    EXPECT_FALSE(as<KDToggleButton>(drive::findAll("scategory_01").at(0))->isEnabled());
}

TEST_F(CollectionBrowsingTest, ViewingAllFadesWhatIsNotOwnedAndOpensNoDeck) {
    giveUnits(15, 2);
    showDeckBuilder();
    tapAndLoad("ViewAllCardsToggleButton");
    EXPECT_TRUE(isVisible(fmt::format("tab_unit>15/{}", DictionaryUtils::getAllUnitsCatalog().size())));

    // The first tile has to be a unit the player lacks for the checks on amount and alpha to mean
    // anything; the amount of 0 confirms it.
    const auto unowned = tile(page().front());
    game().tap(unowned);
    game().until("KDInfoCardXL");
    game().tap(Point{5, 5});
    EXPECT_FALSE(isVisible("KDInfoCardXL"));
    EXPECT_EQ(unowned->getAmount(), 0);
    EXPECT_EQ(unowned->getAlpha(), 0.55);

    game().tap("DeckTitleDeckBuilder");
    EXPECT_EQ(message(), text("TID_DECKBUILDER_VIEWALL"));
    game().pressBackKey();
    game().until("mapScreen");
}

TEST_F(CollectionBrowsingTest, AToggleDoesNotFlipWhileAssetsLoad) {
    showDeckBuilder();
    for (const auto& toggle : drive::findAll<FilterToggleButton>()) {
        const bool wasLit = toggle->isToggled();
        game().wait(0.4);
        game().press(game().locate(toggle));
        for (const char* picture : {"cards/card_grenadiers", "cards/card_grenadiers_XL"}) {
            // The loads begin while the finger is down, so the release arrives in the middle of
            // loading and must not count as a tap.
            screen()->addResourceToLoad(picture, Screen::TYPE_TEXTURE_JPG);
            screen()->loadAssets({});
        }
        game().release();
        EXPECT_EQ(toggle->isToggled(), wasLit) << toggle->getName();
    }
    EXPECT_EQ(screen()->getEdidionStatus(), KDDeckBuilderScreen::STATUS_NOT_EDITING);
}

TEST_F(CollectionBrowsingTest, AVisitLeavesNothingBehind) {
    const auto units = giveUnits(16, 2);
    // Save is never tapped, so the second round begins with the same stored deck. The counts of
    // the two rounds are compared with each other, which leaves room for things that are loaded
    // once and then kept.
    const auto visit = [&] {
        openDeck();
        drop(units[0]);
        game().tap("CardSlotInfo");
        game().until("KDInfoCardXL");
        game().pressBackKey();
        game().tap("TID_GEN_BUTTON_OK");
        game().until("mapScreen");
        enterFromMap();
        game().wait(1);
        return std::pair{Object::getLiveCount(), Texture::getLiveCount()};
    };
    showDeckBuilder();
    const auto first = visit();
    EXPECT_EQ(visit(), first);
}

}  // namespace
}  // namespace brackmoor
