/*
 * Runs the popups that follow a battle: the pack shown after a won level, and the boosts sold
 * before and after a defeat. The battles are ended by direct calls to the engine or the side, and
 * the popups are then worked by taps. Each test compares the profile with a copy or count taken
 * just before the step in question.
 */
#include "drive/Battles.h"
#include "game/campaign/CampaignTest.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/popups/Popup.h"

namespace brackmoor {
namespace {

class RewardPopupsTest : public CampaignTest {
protected:
    static Ref<BattleEngine> engine() { return InstanceMng::getBattleEngine(); }
    static Ref<KDPopupMng> popups() { return InstanceMng::getPopupMng(); }
};

TEST_F(RewardPopupsTest, ALevelsPackIsOnlyShownAndLeadsBackToTheMap) {
    showMapAt("level_04");
    drive::enterBattle(game(), "level_04");
    drive::awaitOwnerMoves(game());
    engine()->onBattleOver(/*won=*/true);
    game().until("bg_promotion");
    game().wait(8);
    game().tap("bg_promotion");
    game().until("PackReward");
    // Taken after the win, so that the cards the level itself gave are already in it. Opening the
    // pack must then change nothing.
    const CardCatalog afterTheWin = owner()->getCardCollection();

    game().tap("PackReward");
    game().tap("ok_button");
    EXPECT_EQ(drive::findAll("ShopInfoCard").size(), 5U);
    game().until("mapScreen");
    EXPECT_EQ(owner()->getCardCollection(), afterTheWin);
}

TEST_F(RewardPopupsTest, TheBoostPopupsGiveABoostAndReviveALostBattle) {
    showMapAt("level_30");
    drive::enterBattle(game(), "level_30");
    drive::awaitOwnerMoves(game());
    const auto item = drive::findAll<BoostItem>().at(0);
    const int stock = owner()->getBoostAmount(item->getBoostDef()->getSku());
    popups()->openBuyBoostPopup(item);
    game().tap("PopupBuyBoost>buy_button");
    game().wait(1);
    EXPECT_EQ(owner()->getBoostAmount(item->getBoostDef()->getSku()), stock + 1);

    const auto side = engine()->getOwnerBattleInfo();
    // Taking away exactly the HP that is left brings the side to zero and so loses the battle by
    // the normal way.
    side->modifyHP(-side->getHP(), /*fromAbility=*/true);
    game().locate("keep_playing_button");
    // The defeat popup steps aside and the offer is opened through the callback passed to it.
    popups()->getPopupShown()->hideTemporarily({popups(), &KDPopupMng::openBuyPostBoostPopup,
                                                InstanceMng::getBoostsDefMng()->getBoostDefByKeyname("POST_HP")});
    game().tap("PopupBuyPostBoost>buy_button");
    // Both are needed: the side has HP again and the engine has taken back the end of the battle.
    game().until([&] { return side->getHP() > 0 && !engine()->isBattleOver(); });
    game().wait(1);
    EXPECT_FALSE(popups()->getPopupShown());
}

}  // namespace
}  // namespace brackmoor
