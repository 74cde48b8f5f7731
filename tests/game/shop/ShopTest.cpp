/*
 * Plays the shop against a real test server and checks that a payment or a gift turns into cards
 * exactly once, whatever the back key, the network or the server does. Offers and gifts are set on
 * the server, the shop is entered from the map, and the outcome is read from the saved profile and
 * the server's records, not from the screen alone. Several tests stop the server or let it refuse,
 * and then measure how long the shop stays locked before its watchdog frees it.
 */
#include <algorithm>

#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/DeckSlotDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/ShopBoostDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/Navigation.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/userdata/UserDataMngOffline.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/popups/Popup.h"
#include "game/view/shop/KDShopItem.h"
#include "platform/display/Texture.h"
#include "platform/display/render/Painter.h"
#include "platform/runtime/Clock.h"
#include "support/OnABadNetwork.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

constexpr const char* OFFERS_TAB = "TID_SHOP_OFFERS";
constexpr const char* PACKS_TAB = "TID_SHOP_PACKS";
constexpr const char* BOOSTS_TAB = "TID_SHOP_BOOSTS";

class ShopTest : public OnlineGameTest {
protected:
    // The offers are set before the game starts, so they are there when it first asks. The comic
    // and the two popups are marked as seen, since they could otherwise come up over the map and
    // take the taps. The 250 gold pays for exactly one of the packs bought below.
    void SetUp() override {
        mServer.operate({"set-offers", "weekly", R"([{"sku": "unit_294"}, {"sku": "pack_01"}])"});
        mServer.operate({"set-offers", "hourly", R"([{"sku": "pack_05", "startTime": 12, "duration": 1}])"});
        game();
        owner()->addComicRead("map_01", false);
        owner()->set30CardsPopupShown(true);
        owner()->set250GoldPopupShown(true);
        owner()->setGold(250);
        game().tap("TID_GEN_PLAY");
        game().until("mapScreen");
        // Counted last, once the profile is complete, as the base for cardsGained().
        mCardsAtFirst = DictionaryUtils::getCardsAmountPerCatalog(owner()->getCardCollection());
    }

    void enterShop() {
        InstanceMng::getCurrentScreen()->dispatchEventWith(Navigation::GO_TO_SHOP, true);
        game().until("shopScreen");
        settle();
    }

    // The gift is put on the server before the shop is entered, so the visit finds it.
    void showGifts(const std::string& sku, int amount) {
        mServer.operate({"gift", owner()->getAccountId(), sku, std::to_string(amount)});
        enterShop();
        game().tap("gift_button");
        settle();
    }

    /// Presses the back key on every frame until the pack's popup is up.
    void tryToLeaveUntilThePackOpens() {
        // Pressing on every frame hits each moment between payment and popup, so a gap in which
        // the shop could be left would be found.
        game().until([this] {
            game().pressBackKey();
            return isVisible("PopupUnfoldShopPack");
        });
    }

    void finishOpening() {
        // The button can be visible before the popup accepts touches; a tap in that time would be
        // lost.
        game().until(
            [] { return isVisible("ok_button") && InstanceMng::getPopupMng()->getPopupShown()->isTouchable(); });
        game().tap("ok_button");
        game().wait(1);
    }

    /// By the profile that the next run of the game would find.
    int cardsGained() const {
        const auto saved = make<UserDataMngOffline>(userData()->getDatabase())->getOwnerUserData();
        return DictionaryUtils::getCardsAmountPerCatalog(saved->getCardCollection()) - mCardsAtFirst;
    }

    static std::size_t count(std::string_view name) { return drive::findAll(name).size(); }

    int mCardsAtFirst = 0;
};

TEST_F(ShopTest, OffersAreFreeUntilTheirHourEnds) {
    enterShop();
    // Two weekly offers and one hourly one. The hourly offer runs from 12 h for one hour, and just
    // under an hour is left.
    ASSERT_EQ(count("KDShopOffer"), 3U);
    EXPECT_TRUE(isVisible("*00:59:*"));

    // Two taps take two cards of unit_294, and both are marked as new.
    game().tap("KDShopOffer#2>KDButton");
    game().tap("KDShopOffer#2>KDButton");
    EXPECT_EQ(cardsGained(), 2);
    EXPECT_EQ(owner()->getNewCardsCollection().at("unit_294"), 2);

    game().tap("buy_gold_button");
    finishOpening();
    // The pack adds five cards to the two from before, and the gold is untouched although its
    // button is the one for gold.
    EXPECT_EQ(cardsGained(), 7);
    EXPECT_EQ(owner()->getGold(), 250);

    // Moves past the end of the hour, after which the countdown shows dashes. A tap on the pack
    // then brings a message in place of a popup, and the count stays at 7.
    Clock::advance(3600);
    game().until("-----");
    game().tap("KDShopOffer#1>KDButton");
    game().tap("pack_05_XL");
    game().until("TID_SHOP_OFFER_EXPIRED2");
    EXPECT_FALSE(InstanceMng::getPopupMng()->getPopupShown());
    EXPECT_EQ(cardsGained(), 7);
}

TEST_F(ShopTest, GoldPaidEndsInCardsWhateverTheBackKeyDoes) {
    enterShop();
    game().tap(PACKS_TAB);
    const Point buyButton = game().locate("buy_gold_button");
    game().tap(buyButton);
    EXPECT_EQ(owner()->getGold(), 0);
    tryToLeaveUntilThePackOpens();
    // Checked before the popup is closed: the cards are already saved when it opens, so leaving
    // the game during the reveal would not lose them.
    EXPECT_EQ(cardsGained(), 5);

    const Json record = stored("goldPacksPurchased").at(0);
    EXPECT_EQ(record.at("goldCost"), 250);
    EXPECT_EQ(split(record.at("cards").get<std::string>(), ',').size(), 5U);

    finishOpening();
    // With no gold left, a tap at the same place buys nothing, and the back key now leads to the
    // map.
    game().tap(buyButton);
    game().pressBackKey();
    game().until("mapScreen");
    EXPECT_EQ(cardsGained(), 5);
    EXPECT_EQ(storedProfile().at("gold"), 0);
}

TEST_F(ShopTest, GoldPaidEndsInCardsWhenTheServerGoesAway) {
    enterShop();
    game().tap(PACKS_TAB);
    game().tap("buy_gold_button");
    settle();
    // The payment is through but the pack is still being shown, so the cards must be kept without
    // the server's help.
    killServer();
    finishOpening();
    EXPECT_EQ(cardsGained(), 5);

    restartServer();
    EXPECT_EQ(cardsGained(), 5);
    // Once the server is back, its copy of the collection has to catch up with the one in the
    // game.
    EXPECT_EQ(storedProfile().at("collection"), owner()->getOwnerCollectionToString());
    game().pressBackKey();
    game().until("mapScreen");
}

// Opens a bought pack twice in the same way. The first visit may load textures that are kept; the
// second must not add to them.
TEST_F(ShopTest, TheRevealTakesItsTimeAndThenCardsZoomAndNothingIsLeftBehind) {
    const auto visit = [this] {
        enterShop();
        game().tap(PACKS_TAB);
        game().tap("pack_04_XL");
        game().tap("PopupShopPack>buy_button");
        game().until("PopupUnfoldShopPack");
        const auto popup = InstanceMng::getPopupMng()->getPopupShown();
        // The reveal ends between 15 and 15.3 s, and the popup takes no touches before that.
        game().wait(15);
        EXPECT_FALSE(popup->isTouchable());
        game().wait(0.3);
        EXPECT_TRUE(popup->isTouchable());
        game().wait(1);
        EXPECT_EQ(count("TID_GEN_BUTTON_SHARE"), 3U);

        game().tap("ShopInfoCard");
        game().until("KDInfoCardXL");
        // The popup is hidden while a card is zoomed, and a tap near the left edge closes the zoom
        // again.
        EXPECT_FALSE(popup->isVisible());
        game().wait(1);
        game().tap(Point{3, 400});
        finishOpening();
        EXPECT_EQ(count("KDShopPack"), 4U);
        game().pressBackKey();
        game().until("mapScreen");
        game().wait(5);
    };
    visit();
    const auto textures = Texture::getLiveCount();
    visit();
    EXPECT_EQ(Texture::getLiveCount(), textures);
    EXPECT_EQ(cardsGained(), 10);
}

TEST_F(ShopTest, AGiftedPackIsGrantedOnceWhateverTheBackKeyDoes) {
    showGifts("pack_01", 3);
    game().tap("pack_01_XL");
    // The double tap asks for the pack twice, but one is granted: five cards are gained and the
    // amount goes from 3 to 2.
    game().doubleTap(game().locate("PopupShopPack>x3"));
    tryToLeaveUntilThePackOpens();
    finishOpening();
    EXPECT_EQ(cardsGained(), 5);

    game().tap("x2");
    tryToLeaveUntilThePackOpens();
    EXPECT_EQ(cardsGained(), 10);
    EXPECT_EQ(owner()->getGold(), 250);
    // Two packs opened out of three leave one on the server, and neither cost any gold.
    EXPECT_EQ(stored("gifts").at(0).at("gifts").at(0).at("amount"), 1);
}

TEST_F(ShopTest, TheLastOfAGiftedCardEmptiesTheGridWithoutComplaint) {
    showGifts("unit_294", 1);
    game().tap("x1");
    game().until("TID_CARD_RECEIVED");
    game().wait(8);
    EXPECT_EQ(cardsGained(), 1);
    EXPECT_FALSE(isVisible("KDShopCardGift"));
    EXPECT_FALSE(isVisible("TID_GEN_SERVER_RETRY"));
    EXPECT_FALSE(KDShopScreen::current()->isUILocked());
}

TEST_F(ShopTest, AnUnconfirmedGiftHoldsTheShopUntilItsWatchdog) {
    showGifts("unit_294", 1);
    // Uses up the gift on the server behind the shop's back. The grid still shows x1, so the tap
    // asks for something that the server no longer has.
    gateway()->useGift("unit_294", {});
    settle();
    game().tap("x1");
    // At 9 s the lock still holds and the back key has no effect. One second later the watchdog
    // has released it, and no card was given for the gift that was not confirmed.
    game().wait(9);
    game().pressBackKey();
    settle();
    EXPECT_TRUE(KDShopScreen::current()->isUILocked());

    game().wait(1);
    EXPECT_FALSE(KDShopScreen::current()->isUILocked());
    game().pressBackKey();
    game().until("mapScreen");
    EXPECT_EQ(cardsGained(), 0);
}

TEST_F(ShopTest, WithoutAnAnswerTheWatchdogUnlocksTheShop) {
    // Moves the server's clock an hour ahead of the game's, after which the shop gets no offers
    // and stays locked until the retry message. Another tab must work again from then on.
    mServer.advanceTime(3'600'000);
    enterShop();
    EXPECT_TRUE(KDShopScreen::current()->isUILocked());
    game().until("TID_GEN_SERVER_RETRY");
    game().tap(PACKS_TAB);
    game().until("KDShopPack");

    mServer.stop(SIGKILL);
    game().tap(OFFERS_TAB);
    // With the server gone the shop must still change tabs and let the player leave.
    game().wait(5.1);
    EXPECT_FALSE(isVisible("KDShopPack"));
    game().pressBackKey();
    game().until("mapScreen");
}

TEST_F(ShopTest, WithTheServerGoneARedemptionHoldsTheShopOnlyUntilItsWatchdog) {
    showGifts("unit_294", 1);
    mServer.stop(SIGKILL);
    game().tap("x1");
    // A little before the ten seconds are over the back key must still be ignored; half a second
    // later it must work.
    game().wait(9.5);
    game().pressBackKey();
    settle();
    ASSERT_TRUE(KDShopScreen::current());

    game().wait(0.5);
    game().pressBackKey();
    game().until("mapScreen");
    EXPECT_EQ(cardsGained(), 0);
}

TEST_F(ShopTest, WithTheServerGoneTheGiftsGiveUpAfterTheirWatchdog) {
    showGifts("unit_294", 1);
    mServer.stop(SIGKILL);
    game().tap("gift_button");
    // The gift list has a shorter watchdog than a redemption: nothing is shown at 4.5 s, and the
    // message has to be complete within the next 2.5 s.
    game().wait(4.5);
    EXPECT_FALSE(isVisible("TID_GEN_SERVER_RETRY"));
    game().until("TID_GEN_SERVER_RETRY", 2.5);  // the message is typed out
    EXPECT_FALSE(KDShopScreen::current()->isUILocked());
    EXPECT_FALSE(isVisible("KDShopCardGift"));
    game().pressBackKey();
    game().until("mapScreen");
}

/// The gift's write is spoilt: the server carried it out and its answer was lost, or it never reached the server.
class GiftOnABadNetwork : public OnABadNetwork<ShopTest>, public testing::WithParamInterface<bool> {};

TEST_P(GiftOnABadNetwork, TheUnitTakenIsGrantedOnce) {
    showGifts("unit_294", 2);
    const bool serverDidIt = GetParam();
    // The two cases look alike to the game, which gets no answer in either. It must find out
    // whether the gift was already taken: granting blindly or asking again blindly would be wrong
    // in one of them.
    serverDidIt ? mProxy.dropNext("PUT /v1/data/gifts/") : mProxy.spoilNext("PUT /v1/data/gifts/");
    game().tap("x2");
    game().until("TID_CARD_RECEIVED", 20);
    game().wait(10);
    EXPECT_EQ(cardsGained(), 1) << testing::PrintToString(mProxy.getLog());
    // One of the two units is left in both cases, so the server counted the redemption once.
    EXPECT_EQ(stored("gifts").at(0).at("gifts").at(0).at("amount"), 1);
}

INSTANTIATE_TEST_SUITE_P(Gifts, GiftOnABadNetwork, testing::Bool(),
                         [](const auto& info) { return info.param ? "AnswerLost" : "NeverSent"; });

// Each list mixes real entries with skus that have no definition. The unknown ones must be dropped
// without a lock or an error, leaving one gift of three and two offers of four.
TEST_F(ShopTest, OffersAndGiftsThatNameNothingAreLeftOut) {
    mServer.operate({"set-offers", "weekly", R"([{"sku": "unit_294"}, {"sku": "pack_99"}])"});
    mServer.operate({"set-offers", "hourly", R"([{"sku": "pack_05", "startTime": 12, "duration": 1},
                                                 {"sku": "unit_999", "startTime": 12, "duration": 1}])"});
    for (const char* sku : {"unit_999", "pack_99"}) mServer.operate({"gift", owner()->getAccountId(), sku, "1"});
    showGifts("unit_294", 1);
    EXPECT_EQ(count("KDShopCardGift"), 1U);
    EXPECT_EQ(count("KDShopPackGift"), 0U);
    EXPECT_FALSE(KDShopScreen::current()->isUILocked());

    game().tap("x1");
    game().until("TID_CARD_RECEIVED");
    settle();
    EXPECT_EQ(cardsGained(), 1);
    // After the last real gift the grid is empty; the unknown gifts must not appear in its place.
    EXPECT_FALSE(isVisible<KDShopItem>());

    game().tap(OFFERS_TAB);
    game().until("KDShopOffer");
    EXPECT_EQ(count("KDShopOffer"), 2U);
    EXPECT_TRUE(isVisible("pack_05_XL"));
    EXPECT_FALSE(KDShopScreen::current()->isUILocked());
}

TEST_F(ShopTest, BoostsActAtOnceOrAreKeptAndPermanentOnesAreGivenOnce) {
    owner()->setLives(1);
    enterShop();
    game().tap(BOOSTS_TAB);
    game().tap("shop_boost_01_XL");
    game().tap("PopupShopBoost>buy_button");
    game().until([] { return owner()->getLives() == owner()->getMaxLives(); });

    for (const char* button : {"KDShopBoost#2>KDButton", "KDShopBoost#3>KDButton"}) {
        // The place is fixed before the first tap, so the second hits the same spot even if the
        // item has changed. Each boost must still be held once.
        const Point place = game().locate(button);
        game().tap(place);
        game().tap(place);
    }
    EXPECT_EQ(owner()->getBoostAmount("boost_07"), 1);
    EXPECT_EQ(owner()->getBoostAmount("boost_13"), 1);
}

TEST_F(ShopTest, ADailyPackOpensOverTheMapAndIsRecordedAsDaily) {
    InstanceMng::getPopupMng()->openUnfoldDailyRewardPackPopup(InstanceMng::getPacksDefMng()->getDefBySku("pack_24"));
    game().tap("ShopInfoCard");
    game().until("KDInfoCardXL");
    game().wait(1);
    game().tap(Point{3, 400});
    finishOpening();
    // The daily pack holds a single card, and the zoom in between does not change what is granted.
    EXPECT_EQ(cardsGained(), 1);

    const Json record = stored("goldPacksPurchased").at(0);
    // A cost of -1 marks a pack that was not paid for. The daily flag is stored as text, and the
    // card list ends with a comma even with one entry.
    EXPECT_EQ(record.at("goldCost"), -1);
    EXPECT_EQ(record.at("isDailyPack"), "true");
    EXPECT_TRUE(record.at("cards").get<std::string>().ends_with(","));
}

// The glows of the rare cards' sockets are drawn ahead while the map hides, a pass a frame, so that the frames that
// first show the pack draw none of their passes, and no frame before them draws several.
TEST_F(ShopTest, ThePacksFirstFramesTakeTheGlowsMadeWhileTheMapHid) {
    constexpr int SLIDE_IN_FRAMES = 30;
    game().draw();
    const Painter& painter = *Painter::getLatest();
    InstanceMng::getPopupMng()->openUnfoldDailyRewardPackPopup(InstanceMng::getPacksDefMng()->getDefBySku("pack_21"));
    long passesAhead = 0;
    long mostInAFrame = 0;
    // Steps and draws frame by frame until the popup appears. The frame that first has the popup
    // is not drawn here, so its passes fall into the count that follows.
    for (bool shown = false; !shown;) {
        const long passesSoFar = painter.getLayerPassCount();
        game().step();
        shown = InstanceMng::getPopupMng()->getPopupShown() != nullptr;
        if (!shown) game().draw();
        const long passesInFrame = painter.getLayerPassCount() - passesSoFar;
        passesAhead += passesInFrame;
        mostInAFrame = std::max(mostInAFrame, passesInFrame);
    }
    EXPECT_GT(passesAhead, 0);
    // The average would hide a frame that did all the work at once, so the largest number in one
    // frame is what counts.
    EXPECT_EQ(mostInAFrame, 1);
    const long passesBefore = painter.getLayerPassCount();
    for (int frame = 0; frame < SLIDE_IN_FRAMES; ++frame) {
        game().draw();
        game().step();
    }
    EXPECT_EQ(painter.getLayerPassCount() - passesBefore, 0);
    // Without this the zero above could simply mean that the pack had no glow to draw.
    EXPECT_TRUE(std::ranges::any_of(drive::findAll<DisplayObject>(), [](const auto& shown) {
        return shown->getFilter() != nullptr;
    })) << "a glow was shown";
}

// One entry point grants any product, and the kind of definition decides what happens. An empty
// reference is refused with false.
TEST_F(ShopTest, TheItemGrantGoesByTheKindOfRecord) {
    const auto grant = [](DefRef<Def> item) { return InstanceMng::getApplication()->addProductByProdId(item); };
    EXPECT_FALSE(grant({}));
    EXPECT_TRUE(grant(InstanceMng::getCardsDefMng()->getDefBySku("unit_294")));
    EXPECT_TRUE(grant(InstanceMng::getShopBoostsDefMng()->getDefBySku("shopBoost_04")));
    EXPECT_EQ(owner()->getBoostAmount("boost_13"), 1);

    // The slots are granted out of order, 3 before 2, and both are counted.
    for (const int index : {3, 2}) grant(InstanceMng::getDeckSlotsDefMng()->getDeckSlotDefByIndex(index));
    EXPECT_EQ(owner()->getDecksPurchasedAmount(), 2);

    // One gold short of the price, so a grant that went through the normal purchase would fail or
    // change the amount.
    owner()->setGold(249);
    EXPECT_TRUE(grant(InstanceMng::getPacksDefMng()->getDefBySku("pack_01")));
    game().wait(2);
    EXPECT_EQ(owner()->getGold(), 249);
    // The one card is unit_294 from above; two seconds after its grant, the pack has not added
    // cards to the saved profile.
    EXPECT_EQ(cardsGained(), 1);
}

}  // namespace
}  // namespace brackmoor
