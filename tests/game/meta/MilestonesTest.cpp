/*
 * Checks when the map shows its greetings for 30 cards and 250 gold and its prompt to rate the
 * game, and that they stop once answered. The tests set the player's progress directly, have the
 * map built again so that it looks at the new state, and answer each popup by its buttons.
 */
#include "game/campaign/CampaignTest.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/view/map/MapUnlockedEffect.h"

namespace brackmoor {
namespace {

class MilestonesTest : public CampaignTest {
protected:
    /// Comes to the map anew with a full deck's worth of cards and that much gold, having seen neither greeting.
    void arriveWith(int gold) {
        // The map comes first, and cards, gold and flags are changed after it; the new visit at
        // the end is what makes the map act on them.
        showMapAt("level_05");
        for (const auto& unit : InstanceMng::getUnitsDefMng()->getAllDefs())
            owner()->addCardToCollection(unit.getSku() + ":1");
        owner()->setGold(gold);
        owner()->set30CardsPopupShown(false);
        owner()->set250GoldPopupShown(false);
        revisitMap();
    }

    void revisitMap() {
        KDMapScreen::current()->refreshMap();
        game().until("mapScreen");
    }

    /// A greeting counts as seen only once it has come to rest.
    void answer(std::string_view button) {
        game().until(button);
        game().wait(1);
        game().tap(button);
    }

    void expectNoGreeting() {
        // Three seconds leave time for a greeting that comes late.
        game().wait(3);
        EXPECT_FALSE(InstanceMng::getPopupMng()->getPopupShown());
    }
};

TEST_F(MilestonesTest, EachComesOnceAndInTurn) {
    // Exactly 250 gold is already enough. The greeting for the cards comes first, and the one for
    // the gold follows when it is closed.
    arriveWith(250);
    answer("Popup30CardsAchieved>close_button_up");
    answer("Popup250GoldGained>accept_button_up");
    game().until("shopScreen");
    InstanceMng::getCurrentScreen()->goBack();
    game().until("mapScreen");
    expectNoGreeting();
}

TEST_F(MilestonesTest, TheGoldGreetingWaitsForItsGold) {
    arriveWith(249);
    answer("Popup30CardsAchieved>close_button_up");
    expectNoGreeting();
    // One gold short, the greeting must not be marked as seen, or it could not come once the gold
    // is there.
    EXPECT_FALSE(owner()->flagsGet250GoldPopupShown());
}

TEST_F(MilestonesTest, TheRatingPromptComesFromTheSecondMapOnUntilThePlayerRates) {
    showMapAt("level_10");
    const auto promptsAfterUnlock = [this] {
        // The effect is put on the map by hand, so the prompt can be tried repeatedly without
        // winning levels. The wait covers the effect and the prompt that may follow it.
        KDMapScreen::current()->addChild(make<MapUnlockedEffect>(InstanceMng::getMapsDefMng()->getMapDefByIndex(2)));
        game().wait(9.5);
        return isVisible("TID_LOVE_BKRTCG");
    };
    EXPECT_FALSE(promptsAfterUnlock());

    // The map on screen is built again for the new frontier.
    const auto before = KDMapScreen::current();
    // Moves the player from level 10, where no prompt came, to level 11, where it must.
    owner()->setCurrentLevelSku("level_11");
    owner()->addComicRead("map_02", false);
    game().until(
        [&] {
            const auto map = KDMapScreen::current();
            // The old map stays current for a while and there may be none in between, so the wait
            // asks for a different map that has finished loading.
            return map && map != before && map->isFullyLoaded();
        },
        "the map built again");
    ASSERT_TRUE(promptsAfterUnlock());
    // Putting it off lets the prompt return with the next effect; choosing to rate ends it for
    // good.
    game().tap("TID_GEN_REMIND_LATER");
    ASSERT_TRUE(promptsAfterUnlock());
    game().tap("TID_GEN_RATE_NOW");
    EXPECT_FALSE(promptsAfterUnlock());
}

}  // namespace
}  // namespace brackmoor
