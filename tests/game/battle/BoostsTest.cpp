/*
 * Gives the owner boosts and executes them in a running game, in a battle for action points and on
 * the map for lives and the wait for a map. Each test gets to the map or a battle before it asks
 * the boost managers for anything. The effects are then read from the owner's data, the boost's
 * stock and the battle engine.
 */
#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/boosts/Boost.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

class Boosts : public GameTest {
protected:
    void openMap() {
        game().tap("TID_GEN_PLAY");
        game().until("mapScreen");
    }

    static Ref<UserData> owner() { return InstanceMng::getUserDataMng()->getOwnerUserData(); }

    // Adds to the owner's stock and returns the manager's boost for that definition, ready to be
    // executed.
    static Ref<Boost> own(const char* keyName, int amount) {
        const auto def = InstanceMng::getBoostsDefMng()->getBoostDefByKeyname(keyName);
        owner()->addBoostToCatalog(def->getSku(), amount);
        return InstanceMng::getBoostsMng()->getBoost(def);
    }
};

TEST_F(Boosts, OnceAnItemHasRunItABoostIsTakenFromTheStockEvenAfterTheItemIsGone) {
    drive::enterBattle(game(), "level_05");
    drive::awaitOwnerMoves(game());
    const auto refill = own(BoostsMng::BOOST_ID_FILL_ACTION_POINTS, 2);
    const auto permanent = own(BoostsMng::BOOST_ID_PERMANENT_FILL_ACTION_POINTS, 1);
    refill->execute();
    // No item has been attached yet, so this run leaves the stock at 2.
    EXPECT_EQ(refill->getAmount(), 2);

    for (const auto& boost : {refill, permanent}) {
        const auto item = make<BoostItem>(boost->getBoostDef(), BoostsMng::BOOST);
        boost->setBoostItemParent(item);
        item->dispose();
        const double alpha = item->getAlpha();
        boost->execute();
        // The refill goes from 2 to 1, while the permanent boost had 1 and keeps it, as running it
        // does not use it up.
        EXPECT_EQ(boost->getAmount(), 1);
        EXPECT_TRUE(item->isTouchable());  // the view that is gone is left alone
        EXPECT_EQ(item->getAlpha(), alpha);
    }
    game().step();
    refill->execute();
    EXPECT_FALSE(refill->userHasBoost());
    // Still owned, yet refused by the engine for the rest of this check, since it has already run
    // in this battle.
    EXPECT_FALSE(InstanceMng::getBattleEngine()->canBoosterBeUsed(permanent->getBoostDef()->getSku()));
}

TEST_F(Boosts, LivesAreFilledToAMaximumThatThePermanentBoostRaises) {
    openMap();
    owner()->setLives(0);
    own(BoostsMng::BOOST_ID_FILL_LIVES, 1)->execute();
    EXPECT_EQ(owner()->getLives(), 5);

    // Raises the maximum from 5 to 7 and fills the lives up to it in the same step.
    own(BoostsMng::BOOST_ID_PERMANENT_LIVES, 1)->execute();
    EXPECT_EQ(owner()->getLives(), 7);
}

TEST_F(Boosts, TheWaitForAMapCanBeCutShort) {
    openMap();
    owner()->setCurrentLevelSku("level_11");
    // Makes sure that there is a wait to cut short; otherwise the last check would pass without
    // the boost doing anything.
    ASSERT_TRUE(owner()->isWaitingForMapToUnlock());
    own(BoostsMng::BOOST_ID_UNLOCK_MAP, 1)->execute();
    EXPECT_FALSE(owner()->isWaitingForMapToUnlock());
}

}  // namespace
}  // namespace brackmoor
